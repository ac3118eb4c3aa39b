/*
 * Checks AlignSequences against hand-counted cases, against a plain table computation on random
 * strings, and right at its edit limit. Each call passes two lengths, a callback comparing items
 * by index and the limit. The result is empty past the limit, or else gives each item of the first
 * sequence its partner's index in the second, negative for none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/render/sequence_alignment.h"

namespace pw {
namespace {

struct AlignCase {
    std::string A, B;
    std::size_t Edits;  // the fewest items put in and taken out
};

TEST(SequenceAlignmentTest, MatchesAsManyItemsAsCanBeInOrder) {
    // Changing an item in place costs two edits, one out and one in, so "aXcdYf" needs 4. Reversed
    // text can keep just one letter: 6 + 6 - 2 = 10.
    const std::vector<AlignCase> cases{
        {"", "", 0},
        {"abc", "", 3},
        {"", "abc", 3},
        {"abcdef", "abcdef", 0},
        {"abXcdef", "abcdef", 1},      // one came
        {"abdef", "abcdef", 1},        // one went
        {"XabcYdefZ", "abcdef", 3},    // came at the start, middle and end
        {"abcdef", "XaYbcZdWef", 4},
        {"aXcdYf", "abcdef", 4},       // two changed in place
        {"fedcba", "abcdef", 10},
        {"aaaa", "aa", 2},
        {"abab", "baba", 2},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.A + " against " + c.B);
        auto aligned = AlignSequences(
            c.A.size(), c.B.size(), [&](std::size_t i, std::size_t j) { return c.A[i] == c.B[j]; },
            64);
        ASSERT_TRUE(aligned.has_value());
        ASSERT_EQ(aligned->size(), c.A.size());
        // Starting at -1 lets index 0 pass the strict comparison, which also stops two items from
        // sharing a partner.
        std::ptrdiff_t last = -1;
        std::size_t matched = 0;
        for (std::size_t i = 0; i < c.A.size(); ++i) {
            std::ptrdiff_t j = (*aligned)[i];
            if (j < 0) continue;
            ASSERT_LT(static_cast<std::size_t>(j), c.B.size());
            EXPECT_EQ(c.A[i], c.B[static_cast<std::size_t>(j)]) << "at " << i;
            EXPECT_GT(j, last) << "out of order at " << i;
            last = j;
            ++matched;
        }
        // Unmatched items of A are taken out and those of B put in: "abdef" against "abcdef"
        // matches 5, giving 5 + 6 - 10 = 1.
        EXPECT_EQ(c.A.size() + c.B.size() - 2 * matched, c.Edits);
    }
}

// The longest common subsequence, the slow way.
std::size_t CommonLength(const std::string& a, const std::string& b) {
    // l[i][j] covers the first i and j characters; row and column 0 stay zero, which handles empty
    // strings.
    std::vector<std::vector<std::size_t>> l(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            l[i][j] = a[i - 1] == b[j - 1] ? l[i - 1][j - 1] + 1 : std::max(l[i - 1][j], l[i][j - 1]);
        }
    }
    return l[a.size()][b.size()];
}

TEST(SequenceAlignmentTest, MatchesTheLongestCommonRunOfRandomSequences) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        // Lengths run from 0 to 13, so the limit of 64 can't be reached, and three letters give
        // many competing matches.
        std::string a(random() % 14, 'a'), b(random() % 14, 'a');
        for (char& ch : a)
            ch = static_cast<char>('a' + random() % 3);
        for (char& ch : b)
            ch = static_cast<char>('a' + random() % 3);
        SCOPED_TRACE(a + " against " + b);
        auto aligned = AlignSequences(
            a.size(), b.size(), [&](std::size_t i, std::size_t j) { return a[i] == b[j]; }, 64);
        ASSERT_TRUE(aligned.has_value());
        std::ptrdiff_t last = -1;
        std::size_t matched = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            std::ptrdiff_t j = (*aligned)[i];
            if (j < 0) continue;
            ASSERT_EQ(a[i], b[static_cast<std::size_t>(j)]);
            ASSERT_GT(j, last);
            last = j;
            ++matched;
        }
        // Only the count is compared, because equally long alignments can differ: "ab" against
        // "ba" may keep either letter.
        EXPECT_EQ(matched, CommonLength(a, b));
    }
}

TEST(SequenceAlignmentTest, GivesUpPastTheEditsAllowed) {
    // One letter of eight can match, so 8 + 8 - 2 = 14 edits are needed; the limit itself is still
    // allowed.
    std::string a = "abcdefgh", b = "hgfedcba";
    auto same = [&](std::size_t i, std::size_t j) { return a[i] == b[j]; };
    EXPECT_FALSE(AlignSequences(a.size(), b.size(), same, 13).has_value());
    EXPECT_TRUE(AlignSequences(a.size(), b.size(), same, 14).has_value());
    EXPECT_TRUE(AlignSequences(3, 0, [](std::size_t, std::size_t) { return false; }, 3));
    EXPECT_FALSE(AlignSequences(3, 0, [](std::size_t, std::size_t) { return false; }, 2));
}

}  // namespace
}  // namespace pw
