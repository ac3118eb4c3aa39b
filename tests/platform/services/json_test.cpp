/*
 * Checks the JSON wrapper from two sides: lenient reads, which turn absent or mistyped values into
 * empty ones, and parsing and strict reads, which throw std::runtime_error. Most tests parse a
 * short literal and then read it through chained operator[] calls. Later ones push the limits on
 * nesting depth and error length, build documents and compare their dumps, and show that copies
 * are independent. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/services/json.h"

namespace pw {
namespace {

TEST(JsonTest, AbsentMembersReadAsEmptyValues) {
    Json doc = Json::Parse(R"({"a":{"b":[1,2]}})");
    Json missing = doc["nope"];
    EXPECT_TRUE(missing.IsAbsent());
    EXPECT_TRUE(missing.IsNull());
    EXPECT_EQ(missing.AsString(), "");
    EXPECT_EQ(missing.AsInt(), 0);
    EXPECT_EQ(missing.AsFloat(), 0.0f);
    EXPECT_TRUE(missing.Items().empty());
    // Indexing an absent value gives another absent value, so a chain of lookups needs no check
    // between its steps.
    EXPECT_TRUE(missing["deeper"]["still"].IsAbsent());
    EXPECT_TRUE(doc["a"]["b"][5].IsAbsent());
    // A negative index is simply out of range; it does not count from the end.
    EXPECT_TRUE(doc["a"]["b"][-1].IsAbsent());
    EXPECT_EQ(doc["a"]["b"][1].AsInt(), 2);
    EXPECT_TRUE(doc.Has("a"));
    EXPECT_FALSE(doc.Has("nope"));
    EXPECT_FALSE(doc["a"]["b"].Has("x"));
}

struct NumberCase {
    const char* document;  // the value of member "v"
    double number;
    int integer;
};

class JsonNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumberTest, ReadsNumbersFromTheTextOfAnyValue) {
    // The case's text goes in raw, so it must be a complete JSON value: "2" with its quotes gives
    // {"v":"2"}, a string, while 3 gives a number.
    Json doc = Json::Parse(std::string(R"({"v":)") + GetParam().document + "}");
    EXPECT_DOUBLE_EQ(doc["v"].AsDouble(), GetParam().number);
    EXPECT_EQ(doc["v"].AsInt(), GetParam().integer);
}

// The integer is the number cut towards zero (-2.9 gives -2) and held to the range of int (1e12
// gives 2147483647). Text counts only if all of it is a number, apart from spaces around it: "1,5"
// reads as 0, not 1, and "0x10" is not taken as hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonNumberTest,
    ::testing::Values(
        NumberCase{"3", 3, 3}, NumberCase{"-1", -1, -1}, NumberCase{"2.9", 2.9, 2},
        NumberCase{"-2.9", -2.9, -2}, NumberCase{R"("2")", 2, 2}, NumberCase{R"("0.3")", 0.3, 0},
        NumberCase{R"("  -4.5e1 ")", -45, -45}, NumberCase{R"("+7")", 7, 7},
        NumberCase{R"(".5")", 0.5, 0}, NumberCase{R"("1,5")", 0, 0}, NumberCase{R"("abc")", 0, 0},
        NumberCase{R"("")", 0, 0}, NumberCase{R"("0x10")", 0, 0}, NumberCase{R"("1e")", 0, 0},
        NumberCase{"true", 0, 0}, NumberCase{"null", 0, 0}, NumberCase{"[1]", 0, 0},
        NumberCase{"1e12", 1e12, 2147483647}, NumberCase{"-1e12", -1e12, -2147483647 - 1}));

TEST(JsonTest, FloatsAreNarrowedAndStringsKeepTheirText) {
    Json doc = Json::Parse(R"({"f":"0.3","s":"RED","n":12,"b":true,"o":{}})");
    EXPECT_FLOAT_EQ(doc["f"].AsFloat(), 0.3f);
    EXPECT_EQ(doc["s"].AsString(), "RED");
    EXPECT_EQ(doc["n"].AsString(), "12");
    EXPECT_EQ(doc["b"].AsString(), "true");
    EXPECT_EQ(doc["o"].AsString(), "");
    EXPECT_TRUE(doc["b"].AsBool());
    // Any number but zero would do here; the text "RED" below is not a number and reads as false.
    EXPECT_TRUE(doc["n"].AsBool());
    EXPECT_FALSE(doc["s"].AsBool());
}

TEST(JsonTest, StrictReadsRejectWrongTypes) {
    Json doc = Json::Parse(R"({"wordsaves":{"a":1},"list":[1,2],"n":"5","x":[]})");
    // The strict array read tells a wrong type from a missing key: the object throws, while
    // "absent" below gives an empty list.
    EXPECT_THROW(doc.ArrayItems("wordsaves"), std::runtime_error);
    EXPECT_EQ(doc.ArrayItems("list").size(), 2u);
    EXPECT_TRUE(doc.ArrayItems("absent").empty());
    // Strict still accepts a number held as text. What it refuses is a value with no number to
    // give, such as a container or an absent member.
    EXPECT_EQ(doc["n"].AsIntStrict(), 5);
    EXPECT_THROW(doc["x"].AsIntStrict(), std::runtime_error);
    EXPECT_THROW(doc["absent"].AsIntStrict(), std::runtime_error);
    // Lenient access never throws on the same document.
    EXPECT_TRUE(doc["wordsaves"].IsObject());
    EXPECT_EQ(doc["wordsaves"].Items().size(), 1u);
}

TEST(JsonTest, BadTextThrowsWithTheParsersDescription) {
    const char* bad[] = {"", "{", R"({"a":1}})", "[1,]", "{\"a\":tru}", "nul"};
    for (const char* text : bad) {
        try {
            Json::Parse(text);
            // ADD_FAILURE does not leave the loop, so one wrongly accepted text does not hide the
            // results of the others.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()), "") << text;
        }
    }
}

TEST(JsonTest, ALongBadTokenGivesAShortDescription) {
    // The closing quote is missing, so the whole megabyte is one bad token. A message that quoted
    // it in full would be just as long, hence the limit of 400 below.
    std::string text = "{\"a\":\"" + std::string(1 << 20, 'x');
    try {
        Json::Parse(text);
        ADD_FAILURE() << "accepted an unterminated string";
    } catch (const std::runtime_error& e) {
        EXPECT_LE(std::string(e.what()).size(), 400u);
    }
}

// Nested(2, "[", "]") gives "[[1]]". There are no spaces in it, so the text of an accepted
// document can be compared directly with its Dump().
std::string Nested(int depth, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonTest, DeepNestingIsRefusedWithoutRecursion) {
    // A million levels would overflow the stack of any recursive reader or dump.
    for (const auto& [open, close] : {std::pair{"[", "]"}, std::pair{"{\"a\":", "}"}}) {
        try {
            Json::Parse(Nested(1'000'000, open, close));
            ADD_FAILURE() << "accepted a million levels of " << open;
        } catch (const std::runtime_error& e) {
            EXPECT_LE(std::string(e.what()).size(), 400u);
        }
        // These two checks sit on either side of the limit: one level more than MaxDepth throws,
        // and exactly MaxDepth parses and dumps back unchanged.
        EXPECT_THROW(Json::Parse(Nested(Json::MaxDepth + 1, open, close)), std::runtime_error);
        EXPECT_EQ(Json::Parse(Nested(Json::MaxDepth, open, close)).Dump(),
                  Nested(Json::MaxDepth, open, close));
    }
    // Brackets inside strings, escaped quotes included, are text.
    std::string text = "[\"\\\"" + std::string(100'000, '[') + "\"]";
    // A depth check that took the escaped quote for the end of the string would count the 100,000
    // brackets after it as levels.
    EXPECT_EQ(Json::Parse(text).Size(), 1u);
}

TEST(JsonTest, StrictReadErrorsNameContainersAndClipLongText) {
    Json doc = Json::Parse("{\"s\":\"" + std::string(100'000, 'x') + "\",\"a\":[[1],[2]]}");
    // "s" is long text that is not a number and "a" is a nested array, so the strict read has to
    // throw for both and keep either message short.
    for (const char* key : {"s", "a"}) {
        try {
            doc[key].AsIntStrict();
            ADD_FAILURE() << key;
        } catch (const std::runtime_error& e) {
            EXPECT_LE(std::string(e.what()).size(), 400u) << key;
        }
    }
}

TEST(JsonTest, IteratesMembersInDocumentOrder) {
    Json doc = Json::Parse(R"({"z":1,"a":2,"m":3})");
    // Sorted keys would come out as a, m, z, so this order can only come from the document.
    EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(doc.Size(), 3u);
    int sum = 0;
    for (const Json& item : doc.Items())
        sum += item.AsInt();
    EXPECT_EQ(sum, 6);
}

TEST(JsonTest, BuildsAndDumpsCompactText) {
    Json doc = Json::Object();
    doc.Set("name", "ÄB \"q\"").Set("count", 3).Set("ratio", 0.5).Set("on", true);
    Json list = Json::Array();
    // A default-constructed Json is written as null, as the expected text below shows.
    list.Push(1).Push(Json::Object()).Push(Json());
    doc.Set("list", list);
    EXPECT_EQ(doc.Dump(),
              R"({"name":"ÄB \"q\"","count":3,"ratio":0.5,"on":true,"list":[1,{},null]})");
    EXPECT_EQ(Json::Parse(doc.Dump()), doc);
    EXPECT_TRUE(doc.Remove("on"));
    EXPECT_FALSE(doc.Has("on"));
    // Setting a member on a number is a mistake in the calling code, so it gives std::logic_error
    // rather than the std::runtime_error of bad input.
    EXPECT_THROW(Json(3).Set("a", 1), std::logic_error);
}

TEST(JsonTest, CopiesDoNotSeeEachOthersChanges) {
    Json original = Json::Parse(R"({"inner":{"a":1}})");
    Json copy = original;
    copy.Set("b", 2);
    // A member taken out of a document behaves like a copy too: adding "c" to it leaves the
    // original's "inner" as it was.
    Json inner = original["inner"];
    inner.Set("c", 3);
    EXPECT_EQ(original.Dump(), R"({"inner":{"a":1}})");
    EXPECT_EQ(copy.Dump(), R"({"inner":{"a":1},"b":2})");
    EXPECT_EQ(inner.Dump(), R"({"a":1,"c":3})");
    // A view outlives the document it came from.
    Json view = Json::Parse(R"({"k":"v"})")["k"];
    EXPECT_EQ(view.AsString(), "v");
}

}  // namespace
}  // namespace pw
