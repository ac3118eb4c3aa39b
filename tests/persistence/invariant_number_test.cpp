/*
 * Checks the text FormatFloat gives for a float, with one generated test per value and expected
 * string.
 */
#include <gtest/gtest.h>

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

// Seven significant digits are kept, so 0.1234567891f rounds to 0.1234568 and 12345678.0f, with
// eight digits, turns to exponent form; 0.0001f still prints plainly.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatFloatTest,
    ::testing::Values(FormatCase{0.3f, "0.3"}, FormatCase{0.35f, "0.35"}, FormatCase{0.0f, "0"},
                      FormatCase{1.0f, "1"}, FormatCase{1.0f - 0.7f, "0.3"},
                      FormatCase{0.1234567891f, "0.1234568"}, FormatCase{0.0001f, "0.0001"},
                      FormatCase{0.00001f, "1E-05"}, FormatCase{12345678.0f, "1.234568E+07"},
                      FormatCase{-2.5f, "-2.5"}));

}  // namespace
}  // namespace pw
