/*
 * Checks how the game picks its language at start and how a newly chosen language is stored and
 * takes effect through a relaunch. The stored choice and the pending relaunch live in static state
 * outside the test object, so the fixture resets them around each test. A start applies the stored
 * or one-run code to a localization package, and a choice writes the code and leaves a relaunch
 * request that can be taken once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/language_setting.h"
#include "platform/services/localization.h"
#include "platform/services/paths.h"
#include "platform/services/preferences_store.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

// An empty Stored or OneRun means that no such choice was made.
struct StartCase {
    const char* Name;
    std::optional<std::string> Stored;
    std::optional<std::string> OneRun;
    std::string Expected;
};

class LanguageSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path comes before the store is reset, so that the store opened next belongs to this
        // test's own directory.
        Paths::SetPersistentDataPath(_data.Path());
        PreferencesStore::ResetDefault();
        for (const char* code : {"en", "de", "fr"})
            _package.AddTerms(code, {{"common/ok", code}});
        _package.SetCurrentLanguageCode("en");  // as the system's language
    }
    void TearDown() override {
        // Takes a request a test may have left behind, so that the next test does not find it.
        LanguageSetting::TakeRelaunch();
        PreferencesStore::ResetDefault();
        Paths::SetPersistentDataPath("");
    }

    TempDir _data;
    Localization _package;
};

class LanguageAtStartTest : public LanguageSettingTest,
                            public ::testing::WithParamInterface<StartCase> {};

TEST_P(LanguageAtStartTest, TheOneRunChoiceWinsThenTheStoredOneThenTheSystems) {
    // Nothing is written for an empty value, because the last check expects Stored() to be empty
    // too.
    if (GetParam().Stored) {
        PreferencesStore::Default().SetString(LanguageSetting::Key, *GetParam().Stored);
    }
    LanguageSetting::ApplyAtStart(_package, GetParam().OneRun);
    EXPECT_EQ(_package.CurrentLanguageCode(), GetParam().Expected);
    // A one-run choice is not remembered.
    EXPECT_EQ(LanguageSetting::Stored(), GetParam().Stored);
}

// The package holds en, de and fr. A stored pl is not among them, so the start keeps the system's
// en, yet the stored value is not erased.
INSTANTIATE_TEST_SUITE_P(
    Choices, LanguageAtStartTest,
    ::testing::Values(StartCase{"Nothing", std::nullopt, std::nullopt, "en"},
                      StartCase{"Stored", "de", std::nullopt, "de"},
                      StartCase{"OneRun", "de", "fr", "fr"},
                      StartCase{"StoredNoLongerShips", "pl", std::nullopt, "en"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LanguageSettingTest, AChoiceSurvivesTheNextLaunchAndAsksForARelaunch) {
    EXPECT_FALSE(LanguageSetting::Choose(_package, "en"));  // already current
    EXPECT_FALSE(LanguageSetting::Choose(_package, "xx"));  // does not ship
    // Refused choices must not leave a relaunch request.
    EXPECT_FALSE(LanguageSetting::TakeRelaunch().has_value());
    ASSERT_TRUE(LanguageSetting::Choose(_package, "de"));
    // Taking the request also clears it, so the second call finds nothing.
    EXPECT_EQ(LanguageSetting::TakeRelaunch(), "de");
    EXPECT_FALSE(LanguageSetting::TakeRelaunch().has_value());

    PreferencesStore::ResetDefault();  // the next launch reads the file
    // A new package stands for the new process: it knows de only through the stored choice.
    Localization next;
    for (const char* code : {"en", "de"})
        next.AddTerms(code, {{"common/ok", code}});
    LanguageSetting::ApplyAtStart(next, std::nullopt);
    EXPECT_EQ(next.CurrentLanguageCode(), "de");
}

}  // namespace
}  // namespace pw
