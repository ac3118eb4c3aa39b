/*
 * Maps a level id to a photo asset name and loads that photo from a bundle. Nothing is cached
 * here: each successful call makes a new Image object.
 */
#include "core/resource_helper.h"

#include <exception>

#include <fmt/format.h>

#include "core/i_image_bundle.h"
#include "core/level.h"
#include "core/term_format.h"
#include "platform/services/common_logger.h"
#include "platform/services/text.h"

namespace pw {

std::string ResourceHelper::LevelPhotoAssetName(const Level& level) {
    // "Animals-3" gives a path ending in "animals-3.jpg".
    return TermFormat::Format(LevelPhotoFormat, {ToLowerInvariant(std::string_view(level.Id))});
}

std::shared_ptr<const Image> ResourceHelper::LoadLevelPhoto(const Level& level,
                                                            const IImageBundle* bundle) {
    if (bundle == nullptr) return nullptr;
    try {
        auto image = bundle->LoadImage(LevelPhotoAssetName(level));
        // A photo the bundle does not return gives null without a warning here; only an exception
        // is logged.
        if (!image) return nullptr;
        return std::make_shared<const Image>(std::move(*image));
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not load level photo: {}", e.what()));
        return nullptr;
    }
}

}  // namespace pw
