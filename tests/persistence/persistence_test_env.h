#pragma once

#include <gtest/gtest.h>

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
        Paths::SetPersistentDataPath(DataDir.Path());
        PreferencesStore::ResetDefault();
        Localization::ResetDefault();
    }

    void TearDown() override {
        PreferencesStore::ResetDefault();
        Localization::ResetDefault();
        Paths::SetPersistentDataPath("");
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
