/*
 * Checks date patterns, language names, case mapping and sorting for cultures picked by code.
 * Culture::Get turns a code into a Culture and throws when the code is unknown, while an empty
 * code gives the invariant culture. The expected strings are UTF-8 and differ by language, so a
 * result that ignored the culture would fail.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services/culture.h"

namespace pw {
namespace {

struct MonthDayCase {
    const char* code;
    const char* expected;
};

class CultureMonthDayTest : public ::testing::TestWithParam<MonthDayCase> {};

TEST_P(CultureMonthDayTest, FormatsMonthAndDayInTheCulturesPattern) {
    EXPECT_EQ(Culture::Get(GetParam().code).FormatMonthDay(2019, 12, 18), GetParam().expected);
}

// One date is used throughout, so the cases differ in order, punctuation and month name. A region
// code such as de-DE gives the same as its language, and pt_BR shows that an underscore is
// accepted as a separator.
INSTANTIATE_TEST_SUITE_P(Codes, CultureMonthDayTest,
                         ::testing::Values(MonthDayCase{"en", "December 18"},
                                           MonthDayCase{"de", "18. Dezember"},
                                           MonthDayCase{"de-DE", "18. Dezember"},
                                           MonthDayCase{"fr", "18 décembre"},
                                           MonthDayCase{"pt_BR", "18 de dezembro"}));

TEST(CultureTest, InvariantCultureUsesTheFixedEnglishPattern) {
    Culture invariant = Culture::Invariant();
    EXPECT_TRUE(invariant.IsInvariant());
    EXPECT_EQ(invariant.Name(), "");
    // The invariant pattern pads the day to two digits, so 5 becomes 05.
    EXPECT_EQ(invariant.FormatMonthDay(2020, 1, 5), "January 05");
    EXPECT_TRUE(Culture::Get("").IsInvariant());
}

TEST(CultureTest, UnknownCodesThrowWithADescription) {
    // In en-QQ the language is known and the region is not. It still throws and does not fall back
    // to plain en.
    for (const char* code : {"xx", "qq-ZZ", "en-QQ", "!!", "123"}) {
        try {
            Culture::Get(code);
            ADD_FAILURE() << "accepted " << code;
        } catch (const std::runtime_error& e) {
            // The message has to contain the code, so a log shows which one was refused.
            EXPECT_NE(std::string(e.what()).find(code), std::string::npos) << e.what();
        }
        EXPECT_THROW(Culture::NativeNameOf(code), std::runtime_error) << code;
    }
    EXPECT_EQ(Culture::Get("de-DE").Name(), "de-DE");
}

TEST(CultureTest, NamesTheLanguageInItselfWithACapital) {
    struct Case {
        const char* code;
        const char* name;
    };
    // The region is left out of the name: pt-BR gives Português alone.
    for (Case c : {Case{"de", "Deutsch"}, Case{"es", "Español"}, Case{"en", "English"},
                   Case{"pt-BR", "Português"}, Case{"tr", "Türkçe"}}) {
        EXPECT_EQ(Culture::Get(c.code).NativeLanguageName(), c.name) << c.code;
        // The light form, which reads no sorting or date rules, says the same.
        EXPECT_EQ(Culture::NativeNameOf(c.code), c.name) << c.code;
    }
    EXPECT_EQ(Culture::Invariant().NativeLanguageName(), "");
    EXPECT_EQ(Culture::NativeNameOf(""), "");
}

TEST(CultureTest, CaseMappingFollowsTheCulture) {
    // One letter becomes two here, so the result can be longer than the input and mapping
    // character by character would not do. Turkish below pairs i with a dotted capital, where
    // English uses I.
    EXPECT_EQ(Culture::Get("de").ToUpper("straße"), "STRASSE");
    EXPECT_EQ(Culture::Get("tr").ToUpper("i"), "İ");
    EXPECT_EQ(Culture::Get("en").ToUpper("i"), "I");
    EXPECT_EQ(Culture::Get("en").ToLower("ÄB"), "äb");
}

TEST(CultureTest, ComparesAlphabetically) {
    Culture de = Culture::Get("de");
    EXPECT_LT(de.Compare("Apfel", "Äpfel"), 0);
    EXPECT_LT(de.Compare("Äpfel", "Birne"), 0);  // not after Z as in code point order
    EXPECT_EQ(de.Compare("x", "x"), 0);
    // The U prefix makes these UTF-32 strings, so this goes through a different overload from the
    // lines above.
    EXPECT_GT(de.Compare(U"zebra", U"Zahl"), 0);
    // The order depends on the culture object: ä comes before Birne in German but after z in
    // Swedish.
    Culture sv = Culture::Get("sv");
    EXPECT_GT(sv.Compare("ä", "z"), 0);  // Swedish sorts ä after z
}

}  // namespace
}  // namespace pw
