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

}  // namespace
}  // namespace pw
