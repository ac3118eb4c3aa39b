/*
 * Checks how a level's photo is named, loaded and kept. The asset name comes from the lower-cased
 * level id, Level::Photo asks the bundle for that name, and the level keeps the picture it gets.
 * FakeBundle stands in for real assets and logs its requests, which lets a test tell a kept photo
 * from a second load.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/album.h"
#include "core/i_image_bundle.h"
#include "core/level.h"
#include "core/resource_helper.h"
#include "support/log_capture.h"

namespace pw {
namespace {

// Pictures by asset name; a name mapped to an empty image fails to decode.
class FakeBundle : public IImageBundle {
public:
    std::optional<Image> LoadImage(const std::string& assetName) const override {
        // Logged before the lookup, so requests that find nothing or throw are counted too.
        Requests.push_back(assetName);
        auto found = Images.find(assetName);
        if (found == Images.end()) return std::nullopt;
        if (found->second.Empty()) throw std::runtime_error("not a JPEG: " + assetName);
        return found->second;
    }

    std::map<std::string, Image> Images;
    // Mutable because LoadImage is const in the interface yet has to record the call.
    mutable std::vector<std::string> Requests;
};

class ResourceHelperTest : public ::testing::Test {
protected:
    ResourceHelperTest() : TheAlbum(MakeData()) {
        for (int number = 1; number <= 12; ++number) {
            // The levels are given the address of TheAlbum, so the album must stay in place while
            // they are in use.
            TheAlbum.Levels.push_back(Level::NewCommonLevel(&TheAlbum, number));
        }
    }
    // Static because it runs in the initialiser list, before the members exist.
    static AlbumData MakeData() {
        AlbumData data;
        data.Id = "Animals";
        data.LevelCount = 12;
        return data;
    }

    Album TheAlbum;
    FakeBundle Bundle;
};

TEST_F(ResourceHelperTest, PhotoIsFoundUnderTheLowerCasedLevelId) {
    const Level& level = *TheAlbum.Levels[11];
    EXPECT_EQ(level.Id, "Animals-12");
    EXPECT_EQ(ResourceHelper::LevelPhotoAssetName(level),
              "Assets/Media/Images/Levels/animals-12.jpg");
    Bundle.Images["Assets/Media/Images/Levels/animals-12.jpg"] = Image(4, 2);
    auto photo = level.Photo(&Bundle);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->Width(), 4);
    // Kept after the first load.
    EXPECT_EQ(level.Photo(&Bundle), photo);
    EXPECT_EQ(Bundle.Requests.size(), 1u);
}

TEST_F(ResourceHelperTest, DailyPhotoUsesTheDateId) {
    auto daily = Level::NewDailyPuzzleLevel("1225");
    EXPECT_EQ(ResourceHelper::LevelPhotoAssetName(*daily), "Assets/Media/Images/Levels/1225.jpg");
}

TEST_F(ResourceHelperTest, MissingOrBrokenPhotosGiveNothing) {
    LogCapture log;
    const Level& level = *TheAlbum.Levels[0];
    EXPECT_EQ(level.Photo(nullptr), nullptr);
    EXPECT_EQ(level.Photo(&Bundle), nullptr);
    // No bundle and no such asset are both quiet results; a warning is kept for a picture that
    // exists but fails to decode.
    EXPECT_TRUE(log.Warnings().empty());
    Bundle.Images["Assets/Media/Images/Levels/animals-1.jpg"] = Image();
    // The earlier miss was not remembered: this call asks the bundle again and so meets the broken
    // image.
    EXPECT_EQ(level.Photo(&Bundle), nullptr);
    EXPECT_EQ(log.CountWarnings("Could not load level photo: not a JPEG"), 1);
}

}  // namespace
}  // namespace pw
