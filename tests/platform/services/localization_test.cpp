/*
 * Runs Localization on small trees of term files and on terms added by code. The fixture writes
 * the language folders, and a test that depends on the starting language pins it with ScopedLang
 * before it creates a Localization, fills it and reads texts back through Translate. Placeholders
 * and plural forms are mostly tested through the static ApplyParameters, which needs no loaded
 * tables. LogCapture counts the warnings that bad files and bad plural texts must give.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/services/localization.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

// Makes the system language a known value for one test.
class ScopedLang {
public:
    // LC_ALL and LC_MESSAGES take precedence over LANG by POSIX convention, so a value left in
    // either could mask the one set here. A null lang leaves all three unset.
    explicit ScopedLang(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            // The old value is copied before unsetenv, because the pointer from getenv need not
            // stay valid once the environment changes. An empty optional means the variable was
            // not set at all, which differs from being set to empty text.
            _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
        if (lang) setenv("LANG", lang, 1);
    }
    // The environment belongs to the whole process, so each variable goes back to what it was; one
    // that did not exist is removed again.
    ~ScopedLang() {
        for (auto& [name, value] : _saved) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

private:
    // The names point at string literals, so keeping the bare pointers is enough.
    std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};

class LocalizationTest : public ::testing::Test {
protected:
    // English is split over two files, and German lacks the "_words" terms; later tests rely on
    // both. The text file at the top level is there to show that a plain file does not become a
    // language.
    void SetUp() override {
        _dir.Write("en/ui.json",
                   R"({"shop/notenoughcoins":"Not enough coins","menu/play":"Play"})");
        _dir.Write("en/levels.json",
                   R"({"_words/animals-3":"cat, big dog","_words/daily-1225":""})");
        _dir.Write("de/ui.json", R"({"shop/notenoughcoins":"Nicht genug Münzen"})");
        _dir.Write("de/extra.json", R"({"menu/play":"Spielen"})");
        _dir.Write("readme.txt", "not a language");
    }

    // GoogleTest builds a new fixture for each test, so the extra files one test writes here do
    // not show up in another.
    TempDir _dir;
};

TEST_F(LocalizationTest, LoadsEveryFileOfEachLanguageFolder) {
    ScopedLang lang(nullptr);
    Localization package;
    package.LoadFrom(_dir.Path());
    EXPECT_EQ(package.AvailableLanguages(), (std::vector<std::string>{"de", "en"}));
    // With no system language set, "en" is chosen although "de" comes first in the list.
    EXPECT_EQ(package.CurrentLanguageCode(), "en");
    EXPECT_EQ(package.Translate("_words/animals-3"), "cat, big dog");
    EXPECT_EQ(package.Translate("menu/play"), "Play");
    EXPECT_EQ(package.Translate("nope/nothing"), std::nullopt);
    EXPECT_TRUE(package.TermExists("_words/daily-1225"));  // exists even with empty text
    EXPECT_EQ(package.Translate("_words/daily-1225"), "");
    // The checks after this make sense only in German, so a failed switch ends the test.
    ASSERT_TRUE(package.SetCurrentLanguageCode("de"));
    EXPECT_EQ(package.Translate("menu/play"), "Spielen");
    EXPECT_FALSE(package.TermExists("_words/animals-3"));  // only the current language counts
}

// Only the current language's files are held: going back reads them again, and
// terms added by code are never dropped.
TEST_F(LocalizationTest, SwitchingBackAndForthShowsEachLanguagesOwnTexts) {
    ScopedLang lang(nullptr);
    Localization package;
    package.LoadFrom(_dir.Path());
    package.AddTerms("fr", {{"menu/play", "Jouer"}});
    EXPECT_EQ(package.AvailableLanguages(), (std::vector<std::string>{"de", "en", "fr"}));
    // One round would visit each language just once; the second returns to languages that have
    // been left.
    for (int round = 0; round < 2; ++round) {
        for (auto [code, play] : {std::pair{"en", "Play"}, {"de", "Spielen"}, {"fr", "Jouer"}}) {
            ASSERT_TRUE(package.SetCurrentLanguageCode(code));
            EXPECT_EQ(package.Translate("menu/play"), play) << code << " round " << round;
            // This term is in the English folder alone, so English texts left behind after a
            // switch would show up under "de" or "fr".
            EXPECT_EQ(package.TermExists("_words/animals-3"), std::string(code) == "en") << code;
        }
    }
}

TEST_F(LocalizationTest, StartsInTheSystemLanguageWhenItHasTerms) {
    struct Case {
        const char* lang;
        const char* expected;
    };
    // "de_DE.UTF-8" is matched by its language part. The fixture has no French terms and "C" names
    // no language, so both end in English, as does an unset variable.
    const Case cases[] = {
        {"de_DE.UTF-8", "de"}, {"fr_FR.UTF-8", "en"}, {"C.UTF-8", "en"}, {nullptr, "en"}};
    for (const Case& c : cases) {
        // Declared inside the loop, so the environment is restored before the next case sets its
        // own.
        ScopedLang lang(c.lang);
        Localization package;
        package.LoadFrom(_dir.Path());
        EXPECT_EQ(package.CurrentLanguageCode(), c.expected) << (c.lang ? c.lang : "unset");
    }
}

TEST_F(LocalizationTest, SwitchingLanguageNotifiesAndUnknownCodesAreRefused) {
    ScopedLang lang(nullptr);
    Localization package;
    package.LoadFrom(_dir.Path());
    int calls = 0;
    // The lambda refers to the local counter, and the id is what takes the listener off again at
    // the end of the test.
    int id = package.AddLanguageChangedListener([&] { ++calls; });
    // There is no "de_AT" folder, yet the call succeeds, and the code kept is "de", not the one
    // asked for.
    EXPECT_TRUE(package.SetCurrentLanguageCode("de_AT"));  // falls back to its language
    EXPECT_EQ(package.CurrentLanguageCode(), "de");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(package.SetCurrentLanguageCode("de"));
    EXPECT_EQ(calls, 1);  // no change, no notification
    {
        // The capture lives only for this block, so the one warning counted belongs to the refused
        // code.
        LogCapture log;
        EXPECT_FALSE(package.SetCurrentLanguageCode("xx"));
        EXPECT_EQ(log.Warnings().size(), 1u);
    }
    EXPECT_EQ(package.CurrentLanguageCode(), "de");
    // A chosen language survives reloading the tables.
    package.LoadFrom(_dir.Path());
    EXPECT_EQ(package.CurrentLanguageCode(), "de");
    package.RemoveLanguageChangedListener(id);
    package.SetCurrentLanguageCode("en");
    // Going from "de" to "en" is a real change; the count stays at 1 because the listener has been
    // removed.
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, BrokenFilesAreSkippedWithAWarning) {
    ScopedLang lang(nullptr);
    // Three degrees of damage: text that does not parse, valid JSON that is not an object, and an
    // object with one value that is not text. The first two lose the whole file, the third only
    // its term "n".
    _dir.Write("en/broken.json", "{\"a\":");
    _dir.Write("en/array.json", "[1]");
    _dir.Write("en/mixed.json", R"({"ok":"yes","n":5})");
    LogCapture log;
    Localization package;
    package.LoadFrom(_dir.Path());
    EXPECT_EQ(package.Translate("menu/play"), "Play");
    EXPECT_EQ(package.Translate("ok"), "yes");
    EXPECT_FALSE(package.TermExists("n"));
    // broken.json and array.json give one warning each. mixed.json is reported by the other
    // message, which carries the number of terms lost.
    EXPECT_EQ(log.CountWarnings("Could not load terms from"), 2);
    EXPECT_EQ(log.CountWarnings("Could not load 1 terms of"), 1);

    // A folder that does not exist must leave a usable object with no languages instead of
    // throwing.
    Localization empty;
    empty.LoadFrom(_dir.File("missing"));
    EXPECT_TRUE(empty.AvailableLanguages().empty());
    EXPECT_EQ(empty.Translate("menu/play"), std::nullopt);
    EXPECT_TRUE(log.HasWarning("Could not load term tables: "));
}

struct ParameterCase {
    const char* text;
    const char* expected;
};

class LocalizationParameterTest : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(LocalizationParameterTest, ReplacesNamedPlaceholdersOnly) {
    const Localization::Parameters parameters{{"COUNT", "5"}, {"NAME_2", "Ann"}, {"EMPTY", ""}};
    EXPECT_EQ(Localization::ApplyParameters(GetParam().text, parameters), GetParam().expected);
}

// Names are case-sensitive, so {count} stays as it is. In "{{COUNT}}" only the inner pair forms a
// placeholder and the outer braces remain, giving "{5}". A brace that is never closed is plain
// text.
INSTANTIATE_TEST_SUITE_P(
    Texts, LocalizationParameterTest,
    ::testing::Values(
        ParameterCase{"You got {COUNT} coins", "You got 5 coins"},
        ParameterCase{"{COUNT}{COUNT}", "55"}, ParameterCase{"Hi {NAME_2}!", "Hi Ann!"},
        ParameterCase{"[{EMPTY}]", "[]"}, ParameterCase{"Level {0} of {COUNT}", "Level {0} of 5"},
        ParameterCase{"{count} {UNKNOWN}", "{count} {UNKNOWN}"}, ParameterCase{"{{COUNT}}", "{5}"},
        ParameterCase{"open { and {COUNT", "open { and {COUNT"}, ParameterCase{"", ""}));

struct PluralCase {
    const char* language;
    const char* count;
    const char* expected;
};

class LocalizationPluralTest : public ::testing::TestWithParam<PluralCase> {};

TEST_P(LocalizationPluralTest, PicksTheLanguagesPluralForm) {
    // Each branch holds a placeholder of its own, so the end of a branch is found by pairing
    // braces, not at the first closing one. "#" becomes the count, and the exact "=0" goes before
    // the language's own rule, under which an English 0 would take "other".
    const char* text =
        "{VALUE, plural, =0 {no levels in {ALBUM}} one {# level in {ALBUM}} few {# levels (few) in "
        "{ALBUM}} many {# levels (many) in {ALBUM}} "
        "other {# levels in {ALBUM}}}";
    const Localization::Parameters parameters{{"VALUE", GetParam().count}, {"ALBUM", "Farm"}};
    EXPECT_EQ(Localization::ApplyParameters(text, parameters, GetParam().language),
              GetParam().expected);
}

// Polish needs the most care: 3 and 22 take "few", 5 takes "many", and 12 takes "many" although it
// ends in 2 like 22. German looks at the whole number, so 21 is not "one". "pt-BR" shows that a
// code with a region still finds its language's rule.
INSTANTIATE_TEST_SUITE_P(
    Counts, LocalizationPluralTest,
    ::testing::Values(PluralCase{"en", "1", "1 level in Farm"},
                      PluralCase{"en", "0", "no levels in Farm"},
                      PluralCase{"en", "1000", "1000 levels in Farm"},
                      PluralCase{"en", "2", "2 levels in Farm"},
                      PluralCase{"de", "21", "21 levels in Farm"},
                      PluralCase{"fr", "1", "1 level in Farm"},
                      PluralCase{"pl", "1", "1 level in Farm"},
                      PluralCase{"pl", "3", "3 levels (few) in Farm"},
                      PluralCase{"pl", "22", "22 levels (few) in Farm"},
                      PluralCase{"pl", "5", "5 levels (many) in Farm"},
                      PluralCase{"pl", "12", "12 levels (many) in Farm"},
                      PluralCase{"pt-BR", "1", "1 level in Farm"}));

TEST_F(LocalizationTest, PluralFormsFollowTheCurrentLanguage) {
    ScopedLang lang(nullptr);
    Localization package;
    package.AddTerms("en", {{"album/levelscount", "{VALUE, plural, one {# level} other {# levels}}"}});
    package.AddTerms("fr", {{"album/levelscount",
                             "{VALUE, plural, one {# niveau} other {# niveaux}}"}});
    // There is no "=0" branch here, so the language decides: English puts 0 under "other", French
    // puts it under "one".
    EXPECT_EQ(package.Translate("album/levelscount", {{"VALUE", "0"}}), "0 levels");
    package.SetCurrentLanguageCode("fr");
    EXPECT_EQ(package.Translate("album/levelscount", {{"VALUE", "0"}}), "0 niveau");
    EXPECT_EQ(package.Translate("album/levelscount", {{"VALUE", "2"}}), "2 niveaux");
}

TEST_F(LocalizationTest, ABrokenPluralShowsTheBareValueWithAWarning) {
    LogCapture log;
    // A count of 3 needs the "other" branch, which is missing. The whole plural block gives way to
    // the bare value and the text after it stays, hence "3 left".
    const std::string noOther = "{VALUE, plural, one {# level}} left";
    EXPECT_EQ(Localization::ApplyParameters(noOther, {{"VALUE", "3"}}), "3 left");
    // Here "many" is the value passed in, not a plural category; it is not a number, so no form
    // can be picked.
    EXPECT_EQ(Localization::ApplyParameters("{VALUE, plural, one {# level} other {# levels}}",
                                            {{"VALUE", "many"}}),
              "many");
    EXPECT_EQ(log.CountWarnings("Could not pick the plural form of"), 2);
    // Like any unknown name, a count not given leaves its text as it is.
    EXPECT_EQ(Localization::ApplyParameters("[{VALUE, plural, other {#}}]", {}),
              "[{VALUE, plural, other {#}}]");
    // Still 2: a parameter that was not given is no broken plural and adds no warning.
    EXPECT_EQ(log.CountWarnings("Could not pick the plural form of"), 2);
}

TEST_F(LocalizationTest, TranslateWithParameters) {
    ScopedLang lang(nullptr);
    Localization package;
    package.AddTerms("en", {{"rewards/coins", "+{COUNT} coins"}});
    EXPECT_EQ(package.Translate("rewards/coins", {{"COUNT", "50"}}), "+50 coins");
    // A missing term stays std::nullopt with parameters too, so a caller can tell it from a term
    // whose text is empty.
    EXPECT_EQ(package.Translate("rewards/none", {{"COUNT", "50"}}), std::nullopt);
}

}  // namespace
}  // namespace pw
