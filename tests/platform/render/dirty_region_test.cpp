#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/dirty_region.h"

namespace pw {
namespace {

struct RegionCase {
    const char* name;
    std::vector<PixelRect> added;
    std::size_t maxRects;
    std::vector<PixelRect> expected;  // in any order
};

TEST(DirtyRegionTest, JoinsOverlapsClipsToTheBoundsAndKeepsAFewRectangles) {
    const RegionCase cases[] = {
        {"apart stay apart", {{0, 0, 10, 10}, {50, 50, 10, 10}}, 16,
         {{0, 0, 10, 10}, {50, 50, 10, 10}}},
        {"overlapping join", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 16, {{0, 0, 15, 15}}},
        // The union of two reaches a third that neither touched.
        {"a union that grows joins again", {{0, 0, 10, 10}, {12, 0, 4, 4}, {8, 8, 10, 2}}, 16,
         {{0, 0, 18, 10}}},
        {"clipped to the bounds", {{-20, -20, 30, 30}, {95, 95, 50, 50}, {200, 0, 5, 5}}, 16,
         {{0, 0, 10, 10}, {95, 95, 5, 5}}},
        {"past the limit the closest pair joins",
         {{0, 0, 10, 10}, {12, 0, 10, 10}, {80, 80, 10, 10}}, 2,
         {{0, 0, 22, 10}, {80, 80, 10, 10}}},
        {"empty adds nothing", {{10, 10, 0, 5}}, 16, {}},
    };
    for (const RegionCase& c : cases) {
        DirtyRegion region({0, 0, 100, 100}, c.maxRects);
        for (const PixelRect& r : c.added)
            region.Add(r);
        std::vector<PixelRect> got = region.Rects();
        EXPECT_EQ(got.size(), c.expected.size()) << c.name;
        long long area = 0;
        for (const PixelRect& r : c.expected) {
            EXPECT_NE(std::find(got.begin(), got.end(), r), got.end()) << c.name;
            area += static_cast<long long>(r.Width) * r.Height;
        }
        EXPECT_EQ(region.Area(), area) << c.name;
    }
}

// Cut apart, the rectangles cover exactly the pixels added, never overlap, and
// join again where two make one rectangle or past the limit.
TEST(DirtyRegionTest, CutsOverlapsApartToCoverExactlyWhatWasAdded) {
    struct SplitCase {
        const char* name;
        std::vector<PixelRect> added;
        std::size_t maxRects;
        long long area;
        std::size_t rects;
    };
    const SplitCase cases[] = {
        // Two squares overlapping at a corner: 100 + 100 - 25, not the 225 of their box.
        {"corner overlap", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 16, 175, 3},
        {"inside one adds nothing", {{0, 0, 10, 10}, {2, 2, 3, 3}}, 16, 100, 1},
        {"side by side make one", {{0, 0, 10, 10}, {10, 0, 5, 10}}, 16, 150, 1},
        {"a cross", {{0, 10, 30, 10}, {10, 0, 10, 30}}, 16, 500, 3},
        // Past the limit the pair whose box wastes least is joined.
        {"past the limit", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 2, 200, 2},
    };
    for (const SplitCase& c : cases) {
        DirtyRegion region({0, 0, 100, 100}, c.maxRects, DirtyRegion::Overlaps::Split);
        for (const PixelRect& r : c.added)
            region.Add(r);
        const std::vector<PixelRect>& got = region.Rects();
        EXPECT_EQ(got.size(), c.rects) << c.name;
        EXPECT_EQ(region.Area(), c.area) << c.name;
        for (std::size_t a = 0; a < got.size(); ++a) {
            for (std::size_t b = a + 1; b < got.size(); ++b)
                EXPECT_TRUE(got[a].Intersect(got[b]).Empty()) << c.name;
        }
        // Every pixel added is held.
        for (const PixelRect& r : c.added) {
            for (int y = r.Y; y < r.Bottom(); ++y) {
                for (int x = r.X; x < r.Right(); ++x) {
                    EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const PixelRect& g) {
                        return !g.Intersect({x, y, 1, 1}).Empty();
                    })) << c.name << " at " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace pw
