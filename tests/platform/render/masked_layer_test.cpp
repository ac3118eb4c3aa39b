/*
 * Checks MaskedLayer, which combines a picture with an erasable mask into one texture. The tests
 * draw stamps into a RenderTexture, call Sync, and read the outcome from a renderer that mirrors
 * the texture in memory. The first Sync creates the texture, and later ones upload only the
 * rectangle the mask reports as changed. Results are compared with exact numbers, with a separate
 * bilinear formula, and with a second layer composed from nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/render/brush.h"
#include "platform/render/masked_layer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_texture.h"

namespace pw {
namespace {

// Keeps what the layer's texture holds, from what is uploaded to it.
class RecordingRenderer : public NullRenderer {
public:
    TextureHandle CreateTexture(const Image& image) override {
        // A new texture replaces the mirror completely, so a test sees the latest texture only.
        Shown = image;
        return NullRenderer::CreateTexture(image);
    }
    void UpdateTexture(TextureHandle, PixelRect rect, const std::uint8_t* rgba,
                       std::size_t pitch) override {
        Uploads.push_back(rect);
        // Copied row by row because the two sides have different strides: the upload advances by
        // pitch bytes, the mirror by its full width times four. The rectangle must lie inside the
        // mirror, as nothing clips it here.
        for (int y = 0; y < rect.Height; ++y) {
            std::memcpy(Shown.Data() + (static_cast<std::size_t>(rect.Y + y) * Shown.Width() +
                                        rect.X) * 4,
                        rgba + pitch * y, static_cast<std::size_t>(rect.Width) * 4);
        }
    }
    std::vector<PixelRect> Uploads;
    Image Shown;
};

TEST(MaskedLayerTest, ShowsThePictureWhereTheMaskCoversAndUpdatesOnlyTheStroke) {
    RecordingRenderer renderer;
    Image picture(80, 40, {200, 30, 40, 255});
    RenderTexture mask(40, 20);  // quality Medium: half the picture
    mask.Clear({255, 255, 255, 255});
    MaskedLayer layer;
    layer.SetPicture(picture);
    layer.Sync(renderer, mask);
    ASSERT_TRUE(layer.Texture());
    EXPECT_EQ(renderer.GetTextureSize(layer.Texture()), (TextureSize{80, 40}));
    EXPECT_EQ(renderer.Shown, picture) << "an untouched mask shows all of it";
    // The first Sync hands the composed image to CreateTexture, so no update is recorded.
    EXPECT_TRUE(renderer.Uploads.empty());

    mask.DrawStamp({10, 10}, Brush::FromImage(Image(4, 4, {255, 255, 255, 255})), 4, 4);
    layer.Sync(renderer, mask);
    ASSERT_EQ(renderer.Uploads.size(), 1u);
    PixelRect upload = renderer.Uploads[0];
    // The stamp covers mask pixels 8 to 12, which is 16 to 24 in the picture. Two more pixels on
    // each side give 14 to 26, since bilinear sampling lets a mask texel affect pixels beyond its
    // own doubled square.
    EXPECT_EQ(upload, (PixelRect{14, 14, 12, 12}))
        << "the stamp's rectangle, doubled, plus a margin";
    EXPECT_EQ(renderer.Shown.GetPixel(20, 20).A, 0) << "erased under the stamp";
    EXPECT_EQ(renderer.Shown.GetPixel(20, 20).R, 200) << "colour kept, only alpha goes";
    EXPECT_EQ(renderer.Shown.GetPixel(60, 20).A, 255);

    layer.Sync(renderer, mask);
    EXPECT_EQ(renderer.Uploads.size(), 1u) << "nothing new to upload";

    // This mask differs in size as well as content, so a patch based on the old mask's changes
    // would leave stale pixels.
    RenderTexture other(10, 10);
    other.Clear({0, 0, 0, 0});
    layer.Sync(renderer, other);
    EXPECT_EQ(renderer.Shown.GetPixel(5, 5).A, 0) << "another mask is composed in full";
    layer.Release();
    EXPECT_EQ(renderer.LiveTextureCount(), 0u);
}

// The layer's alpha is the picture's times the mask sampled bilinearly at the
// pixel's centre, whatever the two sizes and wherever the mask is partly worn.
TEST(MaskedLayerTest, BlendsTheMaskBilinearlyAtEverySizeRatio) {
    // An independent calculation of the alpha expected at one pixel, kept simple so it can serve
    // as the reference for the layer's own code.
    auto expected = [](const Image& picture, const Image& m, int x, int y) {
        float sx = static_cast<float>(m.Width()) / picture.Width();
        float sy = static_cast<float>(m.Height()) / picture.Height();
        // Coordinates outside the mask repeat its edge pixel, so the border does not fade out.
        auto red = [&](int px, int py) {
            return static_cast<float>(m.GetPixel(std::clamp(px, 0, m.Width() - 1),
                                                 std::clamp(py, 0, m.Height() - 1))
                                          .R);
        };
        // Maps pixel centres, not corners. With a mask of half the size, x = 1 gives 1.5 * 0.5 -
        // 0.5 = 0.25: a quarter of the way from texel 0 to texel 1.
        float mx = (x + 0.5f) * sx - 0.5f, my = (y + 0.5f) * sy - 0.5f;
        // x = 0 in the same case gives -0.25. Floor makes that texel -1 with fraction 0.75, where
        // a plain cast would give texel 0 and a negative fraction.
        int x0 = static_cast<int>(std::floor(mx)), y0 = static_cast<int>(std::floor(my));
        float fx = mx - x0, fy = my - y0;
        float top = red(x0, y0) + (red(x0 + 1, y0) - red(x0, y0)) * fx;
        float bottom = red(x0, y0 + 1) + (red(x0 + 1, y0 + 1) - red(x0, y0 + 1)) * fx;
        float cover = (top + (bottom - top) * fy) / 255.0f;
        // Rounded to nearest: alpha 200 under a mask value of 128 is 100.39, stored as 100. The
        // test allows no tolerance, so the layer must round the same way.
        return static_cast<std::uint8_t>(std::lround(picture.GetPixel(x, y).A * cover));
    };
    struct Case {
        int PictureSide, MaskSide;
    };
    // Equal sizes, exactly half, a ratio that is not whole, and a mask finer than the picture.
    for (Case c : {Case{30, 30}, Case{30, 15}, Case{31, 12}, Case{20, 33}}) {
        SCOPED_TRACE(std::to_string(c.PictureSide) + " over " + std::to_string(c.MaskSide));
        std::mt19937 random(static_cast<unsigned>(c.PictureSide * 100 + c.MaskSide));
        Image picture(c.PictureSide, c.PictureSide);
        for (std::uint8_t& byte : picture.Bytes()) byte = static_cast<std::uint8_t>(random());
        RenderTexture mask(c.MaskSide, c.MaskSide);
        mask.Clear({255, 255, 255, 255});
        // Worn through in one corner, partly worn in a band, whole elsewhere.
        mask.DrawStamp({0, 0}, Brush::FromImage(Image(6, 6, {255, 255, 255, 255})), 6, 6);
        mask.DrawStamp({static_cast<float>(c.MaskSide) / 2, static_cast<float>(c.MaskSide) / 2},
                       Brush::FromImage(Image(5, 9, {255, 255, 255, 90})), 5, 9);
        const Image maskPixels = mask.ReadPixels();
        int worn = 0;
        for (int y = 0; y < c.MaskSide; ++y) {
            for (int x = 0; x < c.MaskSide; ++x) {
                std::uint8_t v = maskPixels.GetPixel(x, y).R;
                worn += v > 0 && v < 255 ? 1 : 0;
            }
        }
        // Without values between 0 and 255 the test would pass even if the blending between them
        // were wrong.
        ASSERT_GT(worn, 0) << "the mask has partly worn pixels";
        RecordingRenderer renderer;
        MaskedLayer layer;
        layer.SetPicture(picture);
        layer.Sync(renderer, mask);
        const Image& shown = renderer.Shown;
        int wrong = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                Pixel p = shown.GetPixel(x, y), source = picture.GetPixel(x, y);
                // Colour must match the source even where alpha falls to zero, because only alpha
                // may be altered.
                bool right = p.R == source.R && p.G == source.G && p.B == source.B &&
                             p.A == expected(picture, maskPixels, x, y);
                wrong += right ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The texture keeps no copy beside it: what the patches upload, stroke after
// stroke, must add up to what composing the worn mask afresh gives.
TEST(MaskedLayerTest, StrokeUploadsAddUpToTheWholeLayerComposedAfresh) {
    std::mt19937 random(17);
    // Shared, so the layer under test and the fresh ones below compose from the same pixels.
    auto picture = std::make_shared<Image>(90, 70);
    for (std::uint8_t& byte : picture->Bytes()) byte = static_cast<std::uint8_t>(random());
    RenderTexture mask(45, 35);
    mask.Clear({255, 255, 255, 255});
    RecordingRenderer renderer;
    MaskedLayer layer;
    layer.SetPicture(picture);
    layer.Sync(renderer, mask);
    // Alpha 120 needs three passes to wear a white pixel through: 255, 135, 15, 0. Overlapping
    // strokes therefore leave many partial values.
    Brush brush = Brush::FromImage(Image(7, 5, {255, 255, 255, 120}));
    // The range goes past the 45x35 mask on every side, so some stamps are clipped and some miss
    // it altogether.
    std::uniform_real_distribution<float> across(-3.0f, 48.0f);
    for (int stroke = 0; stroke < 30; ++stroke) {
        for (int stamp = 0; stamp < 3; ++stamp)
            mask.DrawStamp({across(random), across(random)}, brush, 7, 5);
        // Comes after this stroke's stamps and before Sync, so one update has to bring back the
        // whole layer.
        if (stroke == 12) mask.Clear({255, 255, 255, 255});  // the whole card at once
        layer.Sync(renderer, mask);
    }
    // Shows that the picture was really built from patches; strokes that miss the mask may add
    // none.
    ASSERT_GT(renderer.Uploads.size(), 20u);

    // Composes the mask with a new layer and renderer, so no earlier patch can influence the
    // result. The image is returned by value because the renderer holding it ends with the call.
    auto afresh = [&](RenderTexture& m) {
        RecordingRenderer fresh;
        MaskedLayer again;
        again.SetPicture(picture);
        again.Sync(fresh, m);
        return fresh.Shown;
    };
    EXPECT_EQ(renderer.Shown, afresh(mask));

    // The next level's mask over the same picture is written over the same texture.
    TextureHandle texture = layer.Texture();
    RenderTexture next(45, 35);
    next.Clear({255, 255, 255, 255});
    next.DrawStamp({20, 20}, brush, 7, 5);
    layer.Sync(renderer, next);
    // The new mask has the same size, so the handle must stay the same while the content is
    // replaced in full.
    EXPECT_EQ(layer.Texture(), texture);
    EXPECT_EQ(renderer.LiveTextureCount(), 1u);
    EXPECT_EQ(renderer.Shown, afresh(next));
}

}  // namespace
}  // namespace pw
