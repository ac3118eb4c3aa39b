/*
 * Checks conversion between UTF-8 and UTF-32 and the case and white-space helpers on top of it,
 * for both encodings. Inputs and expectations are literals, so the tests share no state and need
 * no order. They pin down two choices: undecodable bytes become U+FFFD instead of stopping the
 * conversion, and case mapping stays one character to one.
 */
#include <gtest/gtest.h>

#include "platform/services/text.h"

namespace pw {
namespace {

TEST(TextTest, Utf8RoundTripsThroughUtf32) {
    const std::string samples[] = {"", "CAT", "ÄPFEL", "straße", "日本語", "😀 smile", "a\0b"};
    for (const std::string& sample : samples) {
        EXPECT_EQ(ToUtf8(ToU32(sample)), sample) << sample;
    }
    // One UTF-32 unit per letter, so the size is 2 although the same text takes 3 bytes in UTF-8.
    EXPECT_EQ(ToU32("ÄB"), U"ÄB");
    EXPECT_EQ(ToU32("ÄB").size(), 2u);
    EXPECT_EQ(ToUtf8(U'€'), "€");
}

TEST(TextTest, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string input;
        std::u32string expected;
    };
    // Bad bytes are replaced one by one: the three bytes of the surrogate give three U+FFFD, not
    // one. Two inputs are split into adjacent literals because a hex escape swallows every hex
    // digit after it, here the b and the A.
    const Case cases[] = {
        {"a\xFF"
         "b",
         U"a\uFFFDb"},                            // byte that never starts a sequence
        {"\xC3", U"\uFFFD"},                      // cut off
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xE2\x82"
         "A",
         U"\uFFFD\uFFFDA"},  // continuation missing
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToU32(c.input), c.expected);
    // Unpaired surrogates and out-of-range values cannot be written as UTF-8.
    EXPECT_EQ(ToUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextTest, IgnoreCaseComparisonIsOrdinalOnFoldedLetters) {
    EXPECT_TRUE(EqualsIgnoreCase(U'a', U'A'));
    EXPECT_TRUE(EqualsIgnoreCase(U'ä', U'Ä'));
    EXPECT_TRUE(EqualsIgnoreCase(U'σ', U'Σ'));
    EXPECT_FALSE(EqualsIgnoreCase(U'a', U'ä'));
    EXPECT_TRUE(EqualsIgnoreCase(std::u32string_view(U"Big Dog"), std::u32string_view(U"BIG DOG")));
    EXPECT_FALSE(EqualsIgnoreCase(std::u32string_view(U"CAT"), std::u32string_view(U"CATS")));
    // Ä and ä differ in their second UTF-8 byte, so folding only ASCII bytes would fail here.
    EXPECT_TRUE(EqualsIgnoreCase(std::string_view("Äpfel"), std::string_view("äPFEL")));
    EXPECT_EQ(CompareIgnoreCase(U"apple", U"APPLE"), 0);
    // Unfolded, a (0x61) would sort after B (0x42).
    EXPECT_LT(CompareIgnoreCase(U"apple", U"Banana"), 0);
    EXPECT_GT(CompareIgnoreCase(U"b", U"A"), 0);
    // Equal up to the end of the shorter text, so the shorter one sorts first.
    EXPECT_LT(CompareIgnoreCase(U"ab", U"ABC"), 0);
}

TEST(TextTest, InvariantUpperCaseKeepsOneCharacterPerLetter) {
    // Full Unicode upper-casing would make SS out of ß; a one-to-one mapping has to leave it
    // alone.
    EXPECT_EQ(ToUpperInvariant(std::string_view("straße")), "STRAßE");
    EXPECT_EQ(ToUpperInvariant(std::string_view("big dog-ä")), "BIG DOG-Ä");
    // No Turkish dotted capital I in the invariant rules.
    EXPECT_EQ(ToUpperInvariant(U'i'), U'I');
    EXPECT_EQ(ToUpperInvariant(std::u32string_view(U"ǆ")).size(), 1u);
    EXPECT_EQ(ToLowerInvariant(std::string_view("Animals")), "animals");
    EXPECT_EQ(ToLowerInvariant(std::string_view("ÄÖÜ")), "äöü");
}

TEST(TextTest, TrimRemovesUnicodeWhiteSpaceAtBothEnds) {
    EXPECT_EQ(Trim(std::string_view(" cat ")), "cat");
    EXPECT_EQ(Trim(std::string_view("\t big dog \n")), "big dog");
    // These spaces take two and three bytes in UTF-8, so trimming must work on whole characters.
    EXPECT_EQ(Trim(std::string_view("\u00A0x\u3000")), "x");
    EXPECT_EQ(Trim(std::string_view("   ")), "");
    EXPECT_EQ(Trim(std::string_view("")), "");
    EXPECT_EQ(Trim(std::u32string_view(U"  ÄB ")), U"ÄB");
    // Bad bytes are not white space and stay where they are.
    EXPECT_EQ(Trim(std::string_view(" \xFF ")), "\xFF");
}

}  // namespace
}  // namespace pw
