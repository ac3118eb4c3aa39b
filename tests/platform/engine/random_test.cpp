/*
 * Checks that Random keeps to its ranges and that the same seed gives the same numbers again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/random.h"

namespace pw {
namespace {

TEST(RandomTest, RangesStayInBoundsAndSeedRepeats) {
    Random::Seed(7);
    std::vector<int> first;
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 500; ++i) {
        int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        // The upper bound is exclusive, so 4 is the largest value that Range(2, 5) may return.
        ASSERT_LT(v, 5);
        sawMin |= v == 2;
        sawMax |= v == 4;
        if (i < 10) first.push_back(v);
        float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(Random::Range(3, 3), 3);
    // A reversed range returns its first argument, as an empty one does.
    EXPECT_EQ(Random::Range(5, 1), 5);
    Random::Seed(7);
    for (int expected : first) {
        EXPECT_EQ(Random::Range(2, 5), expected);
        // Keeps the calls in the same order as in the first loop, so that the replay draws alike.
        Random::Value();
    }
}

}  // namespace
}  // namespace pw
