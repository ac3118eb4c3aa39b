#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/image.h"

namespace pw {

class IImageBundle;
class Level;

// Where a level's photograph comes from.
class ResourceHelper {
public:
    static constexpr std::string_view LevelPhotoFormat = "Assets/Media/Images/Levels/{0}.jpg";

    // The asset name of the level's photo: its id lower-cased.
    static std::string LevelPhotoAssetName(const Level& level);
    // Nothing when there is no bundle, the photo is not in it, or it cannot be decoded
    // (logged "Could not load level photo: ...").
    static std::shared_ptr<const Image> LoadLevelPhoto(const Level& level,
                                                       const IImageBundle* bundle);
};

}  // namespace pw
