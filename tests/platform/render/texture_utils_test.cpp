/*
 * Takes pixels from a render target through a copied Image into a file and back, then tries bad
 * input on both sides. Loading has three outcomes here: no value for an absent file, a white 2x2
 * image for a damaged one, and the stored pixels otherwise. Saving reports failure by throwing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/brush.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture_utils.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

TEST(TextureUtilsTest, SavedTargetLoadsBackUnchanged) {
    TempDir dir;
    // Odd, unequal sides would bring out swapped dimensions or row padding slipping into the
    // pixels.
    RenderTexture mask(33, 17);
    mask.Clear({255, 255, 255, 255});
    mask.DrawStamp({10, 8}, Brush::SoftRound(12), 12, 12);
    Image copy = TextureUtils::GetTexture2D(mask);
    EXPECT_EQ(copy.Width(), 33);
    EXPECT_EQ(copy.Height(), 17);

    std::string path = dir.File("texture-animals-3.sav");
    TextureUtils::SaveTextureToFile(copy, path);
    std::optional<Image> loaded = TextureUtils::LoadTextureFromFile(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, mask.ReadPixels());
}

TEST(TextureUtilsTest, MissingFileIsNothingAndDamagedFileIsCovered) {
    TempDir dir;
    LogCapture log;
    EXPECT_EQ(TextureUtils::LoadTextureFromFile(dir.File("absent.sav")), std::nullopt);
    EXPECT_TRUE(log.Warnings().empty());

    // Starts with the PNG signature but has no image after it, so decoding has to fail.
    std::string damaged = dir.Write("damaged.sav", "\x89PNG\r\n\x1a\n but then nothing");
    std::optional<Image> image = TextureUtils::LoadTextureFromFile(damaged);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(*image, Image(2, 2, {255, 255, 255, 255}));
    EXPECT_TRUE(log.HasWarning("Could not decode image"));
}

TEST(TextureUtilsTest, FailedSaveThrowsAndKeepsTheOldFile) {
    TempDir dir;
    std::string path = dir.File("texture-x.sav");
    TextureUtils::SaveTextureToFile(Image(2, 2, {1, 2, 3, 4}), path);
    // Neither failed save may touch the first file, whose pixels are loaded again below.
    EXPECT_ANY_THROW(TextureUtils::SaveTextureToFile(Image(), path));
    EXPECT_ANY_THROW(TextureUtils::SaveTextureToFile(Image(2, 2), dir.File("no/such/dir/x.sav")));
    EXPECT_EQ(TextureUtils::LoadTextureFromFile(path), Image(2, 2, {1, 2, 3, 4}));
}

}  // namespace
}  // namespace pw
