/*
 * Exercises text layout and drawing, the renderer's texture caches and generated shape images by
 * reading back sizes, pixels and handles. The font tests measure their wrap widths with the same
 * font they then wrap with, so no pixel width is written down. The cache tests compare handles to
 * tell reuse from a new texture, and call Present to let frames pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/null_renderer.h"
#include "platform/render/shape_images.h"
#include "support/log_capture.h"

namespace pw {
namespace {

std::shared_ptr<Font> Interface(int size) {
    return Font::Load(Font::DefaultPath(), size);
}

TEST(FontTest, WrapsAtSpacesAndCutsWordsTooLongForALine) {
    auto font = Interface(40);
    const std::string text = "Scratch the picture and spell what it shows";
    // The limit is exactly the first line's width, so a line that just fits must not be broken.
    int width = font->MeasureWidth("Scratch the picture");
    std::vector<std::string> lines = font->WrapLines(text, width);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Scratch the picture");
    // Rejoining with single spaces must restore the text, which shows that a break replaces one
    // space and loses no word.
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(font->MeasureWidth(line), width) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);

    // Twelve letters without a space, at a width of three, give 12 / 3 = 4 lines. Each letter
    // takes several bytes in UTF-8, so a cut by bytes could split one.
    std::vector<std::string> cut = font->WrapLines("ÄÖÜÄÖÜÄÖÜÄÖÜ", font->MeasureWidth("ÄÖÜ"));
    EXPECT_EQ(cut.size(), 4u) << "cut between characters, never inside one";
    for (const auto& line : cut)
        EXPECT_EQ(line, "ÄÖÜ");

    // A width of 0 turns wrapping off, leaving only the newlines to split the text; the empty line
    // between them is kept.
    EXPECT_EQ(font->WrapLines("one\n\ntwo", 0), (std::vector<std::string>{"one", "", "two"}));
    // Every line but the last adds a LineSkip and the last adds its Height, so two lines need one
    // of each.
    TextureSize block = font->Measure("one\ntwo");
    EXPECT_EQ(block.Height, font->LineSkip() + font->Height());
}

TEST(FontTest, RendersWhiteGlyphsAlignedInTheirBlock) {
    auto font = Interface(30);
    // The long second line sets the block's width, leaving the short first line room to move with
    // the alignment.
    Image left = font->Render("I\nIIIIII", 0, TextAlign::Left);
    Image right = font->Render("I\nIIIIII", 0, TextAlign::Right);
    ASSERT_FALSE(left.Empty());
    ASSERT_EQ(left.Width(), right.Width());
    // Scans a row from the left for the first pixel more than half opaque, passing over faint
    // glyph edges; -1 means there is none.
    auto firstLit = [](const Image& image, int row) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.GetPixel(x, row).A > 128) return x;
        }
        return -1;
    };
    // Half a line's height down falls within the first line, where the single letter stands.
    int row = font->Height() / 2;
    EXPECT_LT(firstLit(left, row), left.Width() / 3);
    EXPECT_GT(firstLit(right, row), right.Width() * 2 / 3);
    EXPECT_EQ(left.GetPixel(firstLit(left, row), row).R, 255);
    EXPECT_TRUE(font->Render("").Empty());
    EXPECT_THROW(Font::Load("/no/such/font.ttf", 20), std::runtime_error);
}

TEST(RendererCacheTest, TextTexturesAreReusedRenewedAndRetired) {
    NullRenderer renderer;
    auto font = Interface(36);
    TextTexture a = renderer.GetText(*font, "Coins: 10");
    EXPECT_EQ(renderer.GetText(*font, "Coins: 10").Texture, a.Texture);
    TextTexture b = renderer.GetText(*font, "Coins: 12");
    EXPECT_NE(b.Texture, a.Texture) << "changed text renders anew";
    // Font size and alignment count as part of a text's identity, so the same words get separate
    // textures. The temporary font lives until the whole expression ends.
    EXPECT_NE(renderer.GetText(*Interface(48), "Coins: 12").Texture, b.Texture);
    EXPECT_NE(renderer.GetText(*font, "Coins: 12", 0, TextAlign::Center).Texture, b.Texture);
    EXPECT_EQ(renderer.GetText(*font, "").Texture, TextureHandle{});

    // This runs one frame more than TextKeepFrames. Texture a was last requested before the loop
    // and expires, while b is requested again before each Present.
    for (std::uint64_t i = 0; i <= Renderer::TextKeepFrames; ++i) {
        renderer.GetText(*font, "Coins: 12");
        renderer.Present();
    }
    EXPECT_EQ(renderer.GetTextureSize(a.Texture), TextureSize{}) << "unused text was destroyed";
    EXPECT_NE(renderer.GetTextureSize(b.Texture), TextureSize{}) << "text in use stays";
}

TEST(RendererCacheTest, ImageFilesLoadOnceAndAMissingOneWarnsOnce) {
    NullRenderer renderer;
    LogCapture log;
    std::string jpeg = std::string(PW_TEST_FIXTURES_DIR) + "/render/two_halves.jpg";
    TextureHandle photo = renderer.LoadTexture(jpeg);
    EXPECT_EQ(renderer.LoadTexture(jpeg), photo);
    EXPECT_EQ(renderer.GetTextureSize(photo), (TextureSize{16, 8}));
    // A failed load gives a null handle, and repeating it must not log again, hence one warning
    // for two calls.
    EXPECT_FALSE(renderer.LoadTexture("/no/such/picture.png"));
    EXPECT_FALSE(renderer.LoadTexture("/no/such/picture.png"));
    EXPECT_EQ(log.CountWarnings("Could not load image /no/such/picture.png"), 1);
}

TEST(ShapeImagesTest, GradientsRunCornerToCornerAndPanelsHaveSoftEdges) {
    // With three rows the middle one is halfway between the colours: 255 / 2 = 127.5, which rounds
    // to 128. The outer rows hold the exact end colours.
    Image vertical = ShapeImages::VerticalGradient(2, 3, Color(1, 0, 0), Color(0, 0, 1));
    EXPECT_EQ(vertical.GetPixel(1, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(vertical.GetPixel(0, 1), (Pixel{128, 0, 128, 255}));
    EXPECT_EQ(vertical.GetPixel(0, 2), (Pixel{0, 0, 255, 255}));
    Image horizontal = ShapeImages::HorizontalGradient(3, 1, Color::Black(), Color::White());
    EXPECT_EQ(horizontal.GetPixel(2, 0), (Pixel{255, 255, 255, 255}));

    // With a corner radius of 20, the pixel at (0, 0) lies about 28 from the arc's centre at (20,
    // 20), so it's outside.
    Image panel = ShapeImages::RoundedRect(100, 60, 20, Color::White());
    EXPECT_EQ(panel.GetPixel(50, 30).A, 255);
    EXPECT_EQ(panel.GetPixel(0, 0).A, 0) << "the corner is cut";
    EXPECT_EQ(panel.GetPixel(50, 0).A, 255) << "the straight edge is not";
    // The top left 20 by 20 square holds one whole corner curve; only partly transparent pixels
    // count here.
    int partial = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            std::uint8_t a = panel.GetPixel(x, y).A;
            partial += a > 0 && a < 255 ? 1 : 0;
        }
    }
    EXPECT_GE(partial, 15) << "the curve is anti-aliased";

    // Half opacity becomes 128 in the middle, and the shadow must fade to nothing by the image's
    // edge.
    Image shadow = ShapeImages::SoftShadow(100, 100, 10, 20, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(shadow.GetPixel(50, 50).A, 128);
    EXPECT_EQ(shadow.GetPixel(0, 50).A, 0);
    EXPECT_GT(shadow.GetPixel(10, 50).A, 0);
}

}  // namespace
}  // namespace pw
