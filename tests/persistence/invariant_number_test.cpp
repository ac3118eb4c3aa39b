#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "persistence/invariant_number.h"

namespace pw {
namespace {

struct FormatCase {
    float value;
    std::string expected;
};

class FormatFloatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatTest, UsesTheGeneralFormat) {
    EXPECT_EQ(InvariantNumber::FormatFloat(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatFloatTest,
    ::testing::Values(FormatCase{0.3f, "0.3"}, FormatCase{0.35f, "0.35"}, FormatCase{0.0f, "0"},
                      FormatCase{1.0f, "1"}, FormatCase{1.0f - 0.7f, "0.3"},
                      FormatCase{0.1234567891f, "0.1234568"}, FormatCase{0.0001f, "0.0001"},
                      FormatCase{0.00001f, "1E-05"}, FormatCase{12345678.0f, "1.234568E+07"},
                      FormatCase{-2.5f, "-2.5"}));

struct ParseCase {
    const char* text;
    double expected;
};

class ParseDoubleTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDoubleTest, ReadsInvariantNumbersAndZeroOtherwise) {
    EXPECT_DOUBLE_EQ(InvariantNumber::ParseDouble(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParseDoubleTest,
    ::testing::Values(ParseCase{"2", 2.0}, ParseCase{"  0.35\t", 0.35}, ParseCase{"+4", 4.0},
                      ParseCase{"-1", -1.0}, ParseCase{"1e3", 1000.0}, ParseCase{"2.5E-1", 0.25},
                      ParseCase{".5", 0.5}, ParseCase{"5.", 5.0}, ParseCase{"", 0.0},
                      ParseCase{"abc", 0.0}, ParseCase{"1,5", 0.0}, ParseCase{"1 000", 0.0},
                      ParseCase{"--1", 0.0}, ParseCase{"1e", 0.0}, ParseCase{"0x10", 0.0},
                      ParseCase{"nan", 0.0}, ParseCase{"inf", 0.0}, ParseCase{"true", 0.0},
                      ParseCase{"1e-400", 0.0}, ParseCase{"0.0000e-400", 0.0}));

TEST(InvariantNumberTest, HugeNumbersReadAsInfinityAndClampWhenTruncated) {
    double huge = InvariantNumber::ParseDouble("1e400");
    EXPECT_TRUE(std::isinf(huge) && huge > 0);
    EXPECT_TRUE(std::isinf(InvariantNumber::ParseDouble("-1e400")));
    EXPECT_EQ(InvariantNumber::ToInt(huge), std::numeric_limits<int>::max());
    EXPECT_EQ(InvariantNumber::ToInt(-huge), std::numeric_limits<int>::min());
    EXPECT_EQ(InvariantNumber::ToInt(std::nan("")), 0);
    EXPECT_EQ(InvariantNumber::ToInt(2.9), 2);
    EXPECT_EQ(InvariantNumber::ToInt(-2.9), -2);
}

}  // namespace
}  // namespace pw
