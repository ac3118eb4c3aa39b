/*
 * Checks when sprites made by the cache turn into textures, and with which pixels. A recording
 * renderer is installed for each test, so the images that reach CreateTexture can be counted and
 * compared with those expected. Sprites are created first and their textures requested later
 * through TextureOf, which is the step that may upload.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/null_renderer.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/ui_system.h"

namespace pw {
namespace {

// Keeps the pixels of every texture made.
class TextureRecorder : public NullRenderer {
public:
    TextureHandle CreateTexture(const Image& image) override {
        // Records the image before handing it on, so the caller still receives the handle the null
        // renderer gives.
        Made.push_back(image);
        return NullRenderer::CreateTexture(image);
    }
    std::vector<Image> Made;
};

class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override { UISystem::SetRenderer(&renderer); }
    // The renderer is a member of the fixture, so it is unregistered before it is destroyed and no
    // pointer to it is left behind.
    void TearDown() override { UISystem::SetRenderer(nullptr); }

    TextureRecorder renderer;
};

TEST_F(SpriteCacheTest, MadeSpritesGetTheirTextureAtTheirFirstUseWithTheSamePixels) {
    struct Case {
        const char* Name;
        std::shared_ptr<const Sprite> Made;
        Image Expected;
    };
    const Image drawn(6, 3, Pixel{10, 20, 30, 255});
    std::vector<Case> cases = {
        {"shadow", SpriteCache::SoftShadow(20, 6), SpriteCache::ShapeImage(68, 68, 20, 6)},
        {"panel", SpriteCache::RoundedRect(12), SpriteCache::ShapeImage(28, 28, 12, 0)},
        {"circle", SpriteCache::Circle(40), SpriteCache::ShapeImage(40, 40, 20, 0)},
        {"drawn", SpriteCache::Drawn("test-bar", [&] { return drawn; }), drawn},
    };
    // All four sprites exist by now, so creating them alone must not have reached the renderer.
    EXPECT_TRUE(renderer.Made.empty()) << "nothing is uploaded before it is drawn";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The size is already known before the texture exists, and equals the image's pixel size.
        EXPECT_EQ(c.Made->Size, Vector2(static_cast<float>(c.Expected.Width()),
                                          static_cast<float>(c.Expected.Height())));
        // Cleared for each case, so the count of one below belongs to this sprite only.
        renderer.Made.clear();
        TextureHandle texture = SpriteCache::TextureOf(*c.Made);
        EXPECT_TRUE(texture);
        // Stops the test here if nothing was recorded, as the next line reads the first element.
        ASSERT_EQ(renderer.Made.size(), 1u);
        EXPECT_EQ(renderer.Made[0], c.Expected);
        EXPECT_EQ(SpriteCache::TextureOf(*c.Made), texture);
        EXPECT_EQ(renderer.Made.size(), 1u) << "made once";
    }

    // A sprite from elsewhere brings its own texture, or has none: nothing is made for it.
    renderer.Made.clear();
    // Filled in by hand instead of by the cache: a key, a size and a Remake callback are not
    // enough to get a texture.
    Sprite foreign;
    foreign.Key = "#circle:40";
    foreign.Size = {40, 40};
    foreign.Remake = [] { return Image(40, 40); };
    EXPECT_FALSE(SpriteCache::TextureOf(foreign));
    EXPECT_TRUE(renderer.Made.empty());
}

TEST_F(SpriteCacheTest, ASpriteWithNothingToDrawIsTriedOnce) {
    auto empty = SpriteCache::Drawn("test-empty", [] { return Image(); });
    EXPECT_FALSE(SpriteCache::TextureOf(*empty));
    EXPECT_FALSE(SpriteCache::TextureOf(*empty));
    EXPECT_TRUE(renderer.Made.empty());
    UISystem::SetRenderer(nullptr);
    // No other test here uses a circle of 30, so a texture uploaded earlier by these tests cannot
    // answer the request.
    EXPECT_FALSE(SpriteCache::TextureOf(*SpriteCache::Circle(30))) << "no renderer, no texture";
}

}  // namespace
}  // namespace pw
