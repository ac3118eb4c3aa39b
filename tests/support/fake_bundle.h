#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/i_image_bundle.h"
#include "platform/render/image.h"

namespace pw {

// An image bundle held in memory, for tests that need photos without the zip.
// Names are matched exactly; AddBroken makes an asset whose loading fails.
class FakeBundle : public IImageBundle {
public:
    void Add(std::string assetName, Image image) {
        _images[std::move(assetName)] = std::move(image);
    }
    void AddBroken(std::string assetName) { _broken.push_back(std::move(assetName)); }
    int LoadCount() const { return _loads; }

    std::optional<Image> LoadImage(const std::string& assetName) const override;

private:
    std::map<std::string, Image> _images;
    std::vector<std::string> _broken;
    mutable int _loads = 0;
};

// Writes a zip archive with the given entries (name, bytes) at `path`, the
// format of the shipped bundles. Throws std::runtime_error when it cannot.
void WriteZipBundle(const std::string& path,
                    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries);

}  // namespace pw
