/*
 * Checks the erasable mask: where stamps fall along a drag, how a brush changes the pixels, and
 * what is tracked alongside them. RenderTexture keeps a running coverage value and a rectangle of
 * changes, both updated as stamps are drawn. TakeDirtyRect returns that rectangle and resets it,
 * and SyncTexture uses the changes to keep a display texture current. The tests compare these
 * shortcuts with full recounts, hand-worked rectangles and recorded uploads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/brush.h"
#include "platform/render/brush_stamp.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_texture.h"

namespace pw {
namespace {

constexpr Pixel White{255, 255, 255, 255};

Brush SolidSquare(int side) {
    return Brush::FromImage(Image(side, side, White));
}

// A drag from start to end with the number of stamps it should yield. The length is cut to a whole
// number and then divided by quality, again dropping the rest: 7.9 at quality 4 becomes 7 / 4 = 1.
struct SegmentCase {
    BrushStamp start;
    BrushStamp end;
    int quality;
    std::size_t stamps;
};

class StampsAlongSegmentTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(StampsAlongSegmentTest, OneStampPerQualityStep) {
    const SegmentCase& c = GetParam();
    std::vector<BrushStamp> stamps = StampsAlongSegment(c.start, c.end, c.quality);
    ASSERT_EQ(stamps.size(), c.stamps);
    // front() and back() below need at least one stamp, and several cases rightly have none.
    if (stamps.empty()) return;
    EXPECT_EQ(stamps.front(), c.start);
    float n = static_cast<float>(stamps.size());
    BrushStamp last = stamps.back();
    // Stamps sit at start + i / n of the way for i from 0 to n - 1, so the end point itself gets
    // none. For 100 pixels at quality 4 the last of 25 stamps is at 96; a following segment that
    // starts at 100 then does not stamp the join twice.
    EXPECT_NEAR(last.X, c.start.X + (c.end.X - c.start.X) / n * (n - 1), 1e-3f);
    EXPECT_NEAR(last.Y, c.start.Y + (c.end.Y - c.start.Y) / n * (n - 1), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, StampsAlongSegmentTest,
    ::testing::Values(SegmentCase{{0, 0}, {100, 0}, 1, 100},  // a fast drag at High
                      SegmentCase{{0, 0}, {100, 0}, 2, 50},   // Medium
                      SegmentCase{{0, 0}, {100, 0}, 4, 25},   // Low
                      SegmentCase{{10, 10}, {13, 10}, 4, 0},  // shorter than a step
                      SegmentCase{{5, 5}, {5, 5}, 1, 0},      // no movement
                      SegmentCase{{0, 0}, {30, 40}, 1, 50},   // diagonal, length 50
                      SegmentCase{{0, 0}, {7.9f, 0}, 4, 1},   // truncated, then divided
                      SegmentCase{{0, 0}, {std::numeric_limits<float>::infinity(), 0}, 1, 0}));

TEST(StampGeometryTest, MaskSideIsThePictureDividedByQuality) {
    EXPECT_EQ(MaskSide(1024, 1), 1024);
    // Whole-number division drops the remainder: 1023 / 2 is 511, not 512.
    EXPECT_EQ(MaskSide(1023, 2), 511);
    EXPECT_EQ(MaskSide(1023, 4), 255);
    EXPECT_EQ(MaskSide(0, 4), 0);
}

TEST(RenderTextureTest, ATapErasesOneStampCentredOnTheFinger) {
    RenderTexture mask(64, 64);
    mask.Clear(White);
    EXPECT_FLOAT_EQ(mask.Coverage(), 1.0f);
    mask.DrawStamp({32, 32}, SolidSquare(8), 8, 8);
    Image pixels = mask.ReadPixels();
    int erased = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // An 8-pixel stamp centred on 32 covers 28 up to but not including 36, so it lines up
            // with whole pixels and leaves no soft edge.
            bool inside = x >= 28 && x < 36 && y >= 28 && y < 36;
            Pixel p = pixels.GetPixel(x, y);
            EXPECT_EQ(p, inside ? (Pixel{0, 0, 0, 0}) : White) << x << "," << y;
            erased += inside ? 1 : 0;
        }
    }
    EXPECT_EQ(erased, 64);
    // 64 of 4096 pixels are gone, which leaves 0.984375.
    EXPECT_FLOAT_EQ(mask.Coverage(), 1.0f - 64.0f / 4096.0f);
}

TEST(RenderTextureTest, SoftBrushFadesFromItsCentre) {
    RenderTexture mask(40, 40);
    mask.Clear(White);
    mask.DrawStamp({20, 20}, Brush::SoftRound(64, 0.3f), 20, 20);
    Image pixels = mask.ReadPixels();
    EXPECT_EQ(pixels.GetPixel(20, 20).R, 0);
    // The stamp is 20 wide around 20, so it spans 10 to 30 and pixel 9 is the first one outside
    // it.
    EXPECT_EQ(pixels.GetPixel(9, 20).R, 255) << "nothing outside the stamp";
    EXPECT_GT(pixels.GetPixel(10, 20).R, 245) << "the edge of the disc takes almost nothing";
    // The centre of pixel 27 lies 7.5 from the middle of a disc of radius 10, within the fading
    // part.
    std::uint8_t halfway = pixels.GetPixel(27, 20).R;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 255);
    EXPECT_EQ(pixels.GetPixel(20, 20).A, 0) << "all four channels are erased";
}

// The brush contributes its alpha, 100, against a target of 200. Add gives 300, held at 255;
// Subtract takes the target from the brush and stops at 0; ReverseSubtract takes the brush from
// the target, leaving 100, which is how erasing works.
struct BlendCase {
    BlendOp op;
    std::uint8_t expected;
};

class BlendOpTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendOpTest, CombinesTheBrushWithTheTarget) {
    RenderTexture target(3, 3);
    target.Clear({200, 200, 200, 200});
    Brush half = Brush::FromImage(Image(1, 1, {255, 255, 255, 100}));
    // Centred on 1.5 with side 1, the stamp covers exactly the middle pixel, so the neighbour
    // checked below must keep its 200.
    target.DrawStamp({1.5f, 1.5f}, half, 1, 1, GetParam().op);
    EXPECT_EQ(target.ReadPixels().GetPixel(1, 1).R, GetParam().expected);
    EXPECT_EQ(target.ReadPixels().GetPixel(0, 0).R, 200);
    // Coverage is adjusted while drawing, so each operation has to report its change correctly,
    // including where the result was limited to 0 or 255.
    EXPECT_FLOAT_EQ(target.Coverage(), target.RecountCoverage());
}

INSTANTIATE_TEST_SUITE_P(Ops, BlendOpTest,
                         ::testing::Values(BlendCase{BlendOp::Add, 255},
                                           BlendCase{BlendOp::Subtract, 0},
                                           BlendCase{BlendOp::ReverseSubtract, 100},
                                           BlendCase{BlendOp::Min, 100},
                                           BlendCase{BlendOp::Max, 200}));

TEST(RenderTextureTest, RunningCoverageMatchesAFullRecountAfterManyStamps) {
    // A fixed seed makes a failure repeatable. Positions run beyond the 200x150 mask so that
    // clipped and missing stamps are included.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(-30.0f, 230.0f);
    std::uniform_real_distribution<float> size(1.0f, 40.0f);
    Image picture(200, 150, White);
    for (int y = 0; y < 150; ++y) {
        // The left 60 columns are transparent, so in the second pass erasing there must not count
        // towards coverage.
        for (int x = 0; x < 60; ++x)
            picture.SetPixel(x, y, {0, 0, 0, 0});
    }
    for (bool withRegion : {false, true}) {
        RenderTexture mask(200, 150);
        mask.Clear(White);
        if (withRegion) mask.SetCoverageRegion(picture, 0.33f);
        Brush soft = Brush::SoftRound(32);
        for (int i = 0; i < 800; ++i) {
            std::vector<BrushStamp> batch(1 + i % 5);
            for (auto& stamp : batch)
                stamp = {position(random), position(random)};
            float side = size(random);
            // Every thirteenth batch adds instead of erasing, so the running value has to rise as
            // well as fall.
            BlendOp op = i % 13 == 0 ? BlendOp::Add : BlendOp::ReverseSubtract;
            mask.DrawStamps(batch, soft, side, side * 0.7f, op);
        }
        float running = mask.Coverage();
        // Strictly between the extremes, so the comparison below is not merely between two empty
        // or two full masks.
        EXPECT_GT(running, 0.0f);
        EXPECT_LT(running, 1.0f);
        EXPECT_FLOAT_EQ(running, mask.RecountCoverage()) << "region " << withRegion;
    }
}

TEST(RenderTextureTest, CoverageRegionCountsOnlyTheOpaqueParts) {
    Image picture(100, 100, White);
    for (int y = 0; y < 100; ++y) {
        // Alpha 50 is about 0.2 of full, below the 0.33 threshold, so the right half is left out
        // of the count.
        for (int x = 50; x < 100; ++x)
            picture.SetPixel(x, y, {255, 255, 255, 50});
    }
    // Picture columns 50 to 100 correspond to mask columns 25 to 50; the region has to be scaled
    // to match.
    RenderTexture mask(50, 50);  // half the picture's resolution
    mask.Clear(White);
    mask.SetCoverageRegion(picture, 0.33f);
    // Erasing the uncounted right half changes nothing.
    for (int y = 0; y < 50; y += 5)
        mask.DrawStamp({37.5f, y + 2.5f}, SolidSquare(4), 25, 5);
    EXPECT_FLOAT_EQ(mask.Coverage(), 1.0f);
    // Covers columns 0 to 25 over the full height, which is everything that counts.
    mask.DrawStamp({12.5f, 25}, SolidSquare(4), 25, 50);
    EXPECT_FLOAT_EQ(mask.Coverage(), 0.0f);
    // Both halves are erased by now, so dropping the region must still give 0 and not the 1 of an
    // unworn mask.
    mask.SetCoverageRegion({}, 0.0f);
    EXPECT_FLOAT_EQ(mask.Coverage(), 0.0f);
}

TEST(RenderTextureTest, DirtyRectHoldsEveryChangeSinceItWasTaken) {
    RenderTexture mask(100, 80);
    EXPECT_EQ(mask.TakeDirtyRect(), (PixelRect{0, 0, 100, 80})) << "a new target is all new";
    // Taking the rectangle resets it, so a second call with no drawing between finds nothing.
    EXPECT_EQ(mask.TakeDirtyRect(), std::nullopt);

    Brush brush = SolidSquare(10);
    mask.DrawStamp({20, 20}, brush, 10, 10);
    mask.DrawStamp({50, 40}, brush, 10, 10);
    // One rectangle is kept for both stamps: 15 to 25 joined with 45 to 55 across and 35 to 45
    // down gives 15, 15, 40, 30, including the untouched pixels between them.
    EXPECT_EQ(mask.TakeDirtyRect(), (PixelRect{15, 15, 40, 30}));

    mask.DrawStamp({98, -2}, brush, 10, 10);  // clipped at the corner
    // Before clipping the stamp spans 93 to 103 across and -7 to 3 down; only the part inside the
    // mask is reported.
    EXPECT_EQ(mask.TakeDirtyRect(), (PixelRect{93, 0, 7, 3}));

    mask.DrawStamp({500, 500}, brush, 10, 10);  // entirely outside
    EXPECT_EQ(mask.TakeDirtyRect(), std::nullopt);

    mask.Clear(White);
    EXPECT_EQ(mask.TakeDirtyRect(), (PixelRect{0, 0, 100, 80}));
}

TEST(RenderTextureTest, CopyFromTakesSizeContentAndCoverage) {
    Image half(10, 4, White);
    for (int x = 0; x < 10; ++x)
        half.SetPixel(x, 0, {0, 0, 0, 0});
    RenderTexture mask(3, 3);
    mask.CopyFrom(half);
    EXPECT_EQ(mask.Width(), 10);
    EXPECT_EQ(mask.ReadPixels(), half);
    // One row of four is erased, so 30 of 40 pixels remain. The count must be rebuilt from the
    // copied image, as the mask had another size before.
    EXPECT_FLOAT_EQ(mask.Coverage(), 0.75f);
    EXPECT_EQ(mask.TakeDirtyRect(), (PixelRect{0, 0, 10, 4}));

    // The red channel is the mask (what is counted, shown and saved); a picture
    // whose other channels differ comes back with red on all four.
    Image mixed(2, 1, Pixel{200, 10, 20, 255});
    mixed.SetPixel(1, 0, {0, 255, 255, 255});
    mask.CopyFrom(mixed);
    EXPECT_EQ(mask.ReadPixels().GetPixel(0, 0), (Pixel{200, 200, 200, 200}));
    EXPECT_EQ(mask.ReadPixels().GetPixel(1, 0), (Pixel{0, 0, 0, 0}));
    // Coverage weighs partial values: a red of 200 counts as 200/255 of a pixel, averaged here
    // with a pixel of 0.
    EXPECT_FLOAT_EQ(mask.Coverage(), 200.0f / 255.0f / 2.0f);
}

TEST(RenderTextureTest, BadStampsAndEmptyTargetsAreIgnored) {
    RenderTexture empty;
    empty.DrawStamp({1, 1}, SolidSquare(2), 2, 2);
    EXPECT_FLOAT_EQ(empty.Coverage(), 0.0f);
    EXPECT_FALSE(empty.IsDirty());

    RenderTexture mask(16, 16);
    mask.Clear(White);
    // Takes the change left by Clear, so that IsDirty below can only be true because of one of the
    // bad stamps.
    mask.TakeDirtyRect();
    float nan = std::numeric_limits<float>::quiet_NaN();
    mask.DrawStamp({nan, 3}, SolidSquare(2), 2, 2);
    mask.DrawStamp({3, 3}, SolidSquare(2), nan, 2);
    mask.DrawStamp({3, 3}, SolidSquare(2), 0, 2);
    // Finite but enormous: a size like this has to be refused before it is turned into integer
    // pixel bounds.
    mask.DrawStamp({3, 3}, SolidSquare(2), 1e30f, 1e30f);
    // A brush without an image has nothing to draw with.
    mask.DrawStamp({3, 3}, Brush(), 4, 4);
    EXPECT_FALSE(mask.IsDirty());
    EXPECT_FLOAT_EQ(mask.Coverage(), 1.0f);
}

// Records what reaches the display texture.
class UploadRecorder : public NullRenderer {
public:
    void UpdateTexture(TextureHandle, PixelRect rect, const std::uint8_t* rgba,
                       std::size_t pitch) override {
        Uploads.push_back(rect);
        // The data begins at the rectangle's own top-left pixel, not at the start of the mask, so
        // this shows whether the right pixels were passed.
        FirstPixel = {rgba[0], rgba[1], rgba[2], rgba[3]};
        Pitch = pitch;
    }
    TextureHandle CreateTexture(const Image& image) override {
        ++Creations;
        return NullRenderer::CreateTexture(image);
    }

    std::vector<PixelRect> Uploads;
    Pixel FirstPixel;
    std::size_t Pitch = 0;
    int Creations = 0;
};

TEST(RenderTextureTest, SyncUploadsOnlyTheChangedRectangle) {
    UploadRecorder renderer;
    RenderTexture mask(64, 32);
    mask.Clear(White);
    mask.SyncTexture(renderer);
    // Creating the texture already delivers the pixels, so an upload as well would be wasted.
    EXPECT_EQ(renderer.Creations, 1);
    EXPECT_TRUE(renderer.Uploads.empty());
    mask.SyncTexture(renderer);
    EXPECT_TRUE(renderer.Uploads.empty()) << "nothing changed";

    mask.DrawStamp({10, 10}, SolidSquare(4), 4, 4);
    mask.SyncTexture(renderer);
    ASSERT_EQ(renderer.Uploads.size(), 1u);
    EXPECT_EQ(renderer.Uploads[0], (PixelRect{8, 8, 4, 4}));
    EXPECT_EQ(renderer.FirstPixel, (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(renderer.Pitch, 4u * 4) << "the rectangle's own rows, not the whole mask's";

    // Changing the size makes the old display texture unusable; uploading a rectangle into it
    // would not be enough.
    mask.Create(10, 10);
    mask.SyncTexture(renderer);
    EXPECT_EQ(renderer.Creations, 2) << "a new size needs a new texture";
    EXPECT_EQ(renderer.GetTextureSize(mask.DisplayTexture()), (TextureSize{10, 10}));
    mask.Release();
    // Zero shows that the first texture was destroyed too when the second replaced it.
    EXPECT_EQ(renderer.LiveTextureCount(), 0u);
}

TEST(RenderTextureTest, OutlivingItsRendererIsSafe) {
    RenderTexture mask(8, 8);
    {
        // Held on the heap and destroyed at the end of this block, while the mask still has a
        // handle from it.
        auto renderer = std::make_unique<NullRenderer>();
        mask.SyncTexture(*renderer);
        EXPECT_TRUE(mask.DisplayTexture());
    }
    // A new renderer, possibly at the same address, is not the old one.
    NullRenderer next;
    // Created before the mask syncs, so it may receive the same handle value that the mask still
    // remembers. If the mask took that value for its own, it would overwrite this texture or, in
    // Release, destroy it.
    TextureHandle unrelated = next.CreateTexture(Image(2, 2));
    mask.SyncTexture(next);
    EXPECT_NE(next.GetTextureSize(unrelated), TextureSize{}) << "the old handle was not reused";
    mask.Release();
    // The size is still known, so releasing the mask removed only the texture it had created in
    // this renderer.
    EXPECT_NE(next.GetTextureSize(unrelated), TextureSize{});
}

}  // namespace
}  // namespace pw
