/*
 * Checks the JSON text that ConvertToJsonString builds from nested maps, lists and plain values,
 * comparing whole strings so that spacing, member order and escaping all count.
 */
#include <gtest/gtest.h>

#include <string>

#include "persistence/json_utils.h"

namespace pw {
namespace {

struct WriterCase {
    // Becomes the end of the generated test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    SaveValue data;
    bool addQuoteEscapes;
    std::string expected;
};

class JsonUtilsTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(JsonUtilsTest, WritesCompactJson) {
    EXPECT_EQ(JSONUtils::ConvertToJsonString(GetParam().data, GetParam().addQuoteEscapes),
              GetParam().expected);
}

// With addQuoteEscapes the finished JSON is escaped once more to sit inside another string: the
// value A"B first gives "A\"B", then each quote and backslash there gains a backslash, which makes
// \"A\\\"B\".
INSTANTIATE_TEST_SUITE_P(
    Values, JsonUtilsTest,
    ::testing::Values(
        WriterCase{"EmptyMap", SaveMap{}, false, "{}"},
        WriterCase{"EmptyList", SaveList{}, false, "[]"},
        WriterCase{"NegativeInteger", SaveValue(-1), false, "-1"},
        WriterCase{"Booleans", SaveList{true, false}, false, "[true,false]"},
        WriterCase{"MembersInInsertionOrder",
                   SaveMap{{"z", 1}, {"a", SaveList{}}, {"m", SaveMap{}}}, false,
                   R"({"z":1,"a":[],"m":{}})"},
        WriterCase{"QuoteEscapes", SaveMap{{"word", "CAT"}}, true, R"({\"word\":\"CAT\"})"},
        WriterCase{"UnicodeCopiedAsIs", SaveValue("ÄPFEL"), false, "\"ÄPFEL\""},
        // Quotes, backslashes and control characters would corrupt the document
        // if copied as they are.
        WriterCase{"EscapesQuoteAndBackslash", SaveValue("A\"B\\C"), false, R"("A\"B\\C")"},
        WriterCase{"EscapesControlCharacters", SaveValue("a\nb\x01"), false, R"("a\nb\u0001")"},
        WriterCase{"EscapesTwiceInsideAnOuterString", SaveValue("A\"B"), true, R"(\"A\\\"B\")"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pw
