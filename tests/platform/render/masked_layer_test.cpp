#include <gtest/gtest.h>

#include <vector>

#include "platform/render/brush.h"
#include "platform/render/masked_layer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_texture.h"

namespace pw {
namespace {

class RecordingRenderer : public NullRenderer {
public:
    void UpdateTexture(TextureHandle, PixelRect rect, const std::uint8_t*, std::size_t) override {
        Uploads.push_back(rect);
    }
    std::vector<PixelRect> Uploads;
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
    EXPECT_EQ(layer.Composed(), picture) << "an untouched mask shows all of it";
    EXPECT_TRUE(renderer.Uploads.empty());

    mask.DrawStamp({10, 10}, Brush::FromImage(Image(4, 4, {255, 255, 255, 255})), 4, 4);
    layer.Sync(renderer, mask);
    ASSERT_EQ(renderer.Uploads.size(), 1u);
    PixelRect upload = renderer.Uploads[0];
    EXPECT_EQ(upload, (PixelRect{14, 14, 12, 12}))
        << "the stamp's rectangle, doubled, plus a margin";
    EXPECT_EQ(layer.Composed().GetPixel(20, 20).A, 0) << "erased under the stamp";
    EXPECT_EQ(layer.Composed().GetPixel(20, 20).R, 200) << "colour kept, only alpha goes";
    EXPECT_EQ(layer.Composed().GetPixel(60, 20).A, 255);

    layer.Sync(renderer, mask);
    EXPECT_EQ(renderer.Uploads.size(), 1u) << "nothing new to upload";

    RenderTexture other(10, 10);
    other.Clear({0, 0, 0, 0});
    layer.Sync(renderer, other);
    EXPECT_EQ(layer.Composed().GetPixel(5, 5).A, 0) << "another mask is composed in full";
    layer.Release();
    EXPECT_EQ(renderer.LiveTextureCount(), 0u);
}

}  // namespace
}  // namespace pw
