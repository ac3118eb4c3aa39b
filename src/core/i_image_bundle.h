#pragma once

#include <optional>
#include <string>

#include "platform/render/image.h"

namespace pw {

// A loaded bundle of pictures addressed by asset name ("Assets/Media/Images/Levels/x.jpg").
class IImageBundle {
public:
    virtual ~IImageBundle() = default;

    // Nothing when the bundle holds no such asset. Throws std::exception when the asset is
    // there but cannot be read or decoded.
    virtual std::optional<Image> LoadImage(const std::string& assetName) const = 0;
};

}  // namespace pw
