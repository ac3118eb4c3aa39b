#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/services/localization.h"
#include "platform/services/paths.h"
#include "platform/services/preferences_store.h"
#include "support/temp_dir.h"

namespace pw {

// Points the data folder at a fresh temporary folder and gives every test its
// own preferences store and localisation package.
class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A tiny term table instead of the game's content keeps every test
        // independent of it (and quick to load).
        Paths::SetAssetsPath(std::string(PW_TEST_FIXTURES_DIR) + "/persistence/assets");
        Paths::SetPersistentDataPath(DataDir.Path());
        PreferencesStore::ResetDefault();
        Localization::ResetDefault();
    }

    void TearDown() override {
        PreferencesStore::ResetDefault();
        Localization::ResetDefault();
        Paths::SetPersistentDataPath("");
        Paths::SetAssetsPath("");
    }

    // Makes `code` the current language (with an empty table if it has none).
    static void UseLanguage(const std::string& code) {
        Localization& localization = Localization::Default();
        localization.AddTerms(code, {{"test/language", code}});
        localization.SetCurrentLanguageCode(code);
    }

    TempDir DataDir;
};

}  // namespace pw
