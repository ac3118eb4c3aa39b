/*
 * Checks Shuffle, which reorders a vector in place, and Find, which tells by its return value
 * whether an element matched and writes the outcome into the caller's last argument. A miss
 * overwrites that argument with an empty value, so callers cannot rely on what it held before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/list_extensions.h"
#include "platform/engine/random.h"

namespace pw {
namespace {

TEST(ListExtensionsTest, ShuffleOfOneOrNoneLeavesTheList) {
    std::vector<int> one{7};
    std::vector<int> none;
    ListExtensions::Shuffle(one);
    ListExtensions::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_TRUE(none.empty());
}

TEST(ListExtensionsTest, ShuffleReachesEveryPermutationAndKeepsTheElements) {
    // A fixed seed gives the same 600 shuffles on each run, so the count at the end does not
    // depend on luck.
    Random::Seed(12345);
    std::set<std::vector<char>> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<char> letters{'A', 'B', 'C', 'D'};
        ListExtensions::Shuffle(letters);
        std::vector<char> sorted = letters;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<char>{'A', 'B', 'C', 'D'}));
        seen.insert(letters);
    }
    // Four different letters have 4 * 3 * 2 * 1 = 24 orders, and 600 rounds give each about 25
    // chances to turn up.
    EXPECT_EQ(seen.size(), 24u);
}

TEST(ListExtensionsTest, FindGivesTheFirstMatchOrNone) {
    std::vector<int> values{1, 4, 6, 9};
    int found = -1;
    EXPECT_TRUE(ListExtensions::Find(
        values, [](int v) { return v % 2 == 0; }, found));
    EXPECT_EQ(found, 4);
    EXPECT_FALSE(ListExtensions::Find(
        values, [](int v) { return v > 100; }, found));
    EXPECT_EQ(found, 0);  // reset to none

    // With a pointer as the result, Find hands out the address of the element inside the vector,
    // so a write through it changes values[2], the first value above 5.
    int* slot = nullptr;
    EXPECT_TRUE(ListExtensions::Find(
        values, [](int v) { return v > 5; }, slot));
    ASSERT_NE(slot, nullptr);
    *slot = 60;
    EXPECT_EQ(values[2], 60);
}

TEST(ListExtensionsTest, FindInAnAbsentListIsFalseAndClearsTheResult) {
    auto word = std::make_shared<std::string>("CAT");
    std::vector<std::shared_ptr<std::string>>* absent = nullptr;
    // Starts out non-null, so the null check after the call proves that Find cleared it.
    std::shared_ptr<std::string> result = word;
    EXPECT_FALSE(ListExtensions::Find(
        absent, [](const auto&) { return true; }, result));
    EXPECT_EQ(result, nullptr);
    std::vector<std::shared_ptr<std::string>> words{word};
    EXPECT_TRUE(ListExtensions::Find(
        &words, [](const auto& w) { return *w == "CAT"; }, result));
    EXPECT_EQ(result, word);
}

}  // namespace
}  // namespace pw
