#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/services/file_utils.h"
#include "platform/services/paths.h"
#include "platform/services/preferences_store.h"
#include "support/fake_disk.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PreferencesStoreTest, KeepsEachKindAndGivesDefaultsOtherwise) {
    TempDir dir;
    PreferencesStore store(dir.File("preferences.json"));
    EXPECT_EQ(store.GetInt("GameSaveCoinsKey", -1), -1);
    store.SetInt("GameSaveCoinsKey", 0);
    store.SetFloat("Volume", 0.25f);
    store.SetString("StatisticsKey", "{\"HintsUsed\":2}");
    EXPECT_EQ(store.GetInt("GameSaveCoinsKey", -1), 0);
    EXPECT_FLOAT_EQ(store.GetFloat("Volume", 1.0f), 0.25f);
    EXPECT_EQ(store.GetString("StatisticsKey"), "{\"HintsUsed\":2}");
    // A key of another kind reads as the default of the asked kind.
    EXPECT_EQ(store.GetInt("Volume", 7), 7);
    EXPECT_EQ(store.GetString("GameSaveCoinsKey", "d"), "d");
    EXPECT_TRUE(store.HasKey("Volume"));
    store.DeleteKey("Volume");
    EXPECT_FALSE(store.HasKey("Volume"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("GameSaveCoinsKey"));
}

TEST(PreferencesStoreTest, ValuesSurviveSaveAndReload) {
    TempDir dir;
    std::string path = dir.File("preferences.json");
    {
        PreferencesStore store(path);
        store.SetInt("int", -2147483647 - 1);
        store.SetFloat("whole", 3.0f);
        store.SetFloat("part", 0.1f);
        store.SetString("text", "Äpfel \"quoted\"\n");
        store.SetString("", "empty key");
        EXPECT_TRUE(store.Save());
    }
    PreferencesStore reloaded(path);
    EXPECT_EQ(reloaded.GetInt("int"), -2147483647 - 1);
    EXPECT_EQ(reloaded.GetFloat("whole", -1.0f), 3.0f);
    EXPECT_EQ(reloaded.GetInt("whole", -1), -1);  // still a float
    EXPECT_EQ(reloaded.GetFloat("part"), 0.1f);
    EXPECT_EQ(reloaded.GetString("text"), "Äpfel \"quoted\"\n");
    EXPECT_EQ(reloaded.GetString(""), "empty key");
}

TEST(PreferencesStoreTest, UnsavedValuesAreNotWritten) {
    TempDir dir;
    std::string path = dir.File("preferences.json");
    {
        PreferencesStore store(path);
        store.SetInt("a", 1);
        store.Save();
        store.SetInt("a", 2);
    }
    EXPECT_EQ(PreferencesStore(path).GetInt("a"), 1);
}

TEST(PreferencesStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const char* damaged[] = {"{\"a\":1", "[1,2]", "", "\"text\""};
    for (const char* content : damaged) {
        TempDir dir;
        std::string path = dir.Write("preferences.json", content);
        LogCapture log;
        PreferencesStore store(path);
        EXPECT_FALSE(store.HasKey("a")) << content;
        EXPECT_EQ(log.CountWarnings("Could not load preferences: "), 1) << content;
        std::vector<std::string> names = FileNames(dir.Path());
        ASSERT_EQ(names.size(), 1u) << content;
        EXPECT_TRUE(
            std::regex_match(names[0], std::regex(R"(preferences\.json\.damaged-\d{8}-\d{6})")))
            << names[0];
        EXPECT_EQ(FileUtils::ReadAllText(dir.File(names[0])), content);
        // The next save writes a fresh file and keeps the damaged copy.
        store.SetInt("a", 5);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(FileNames(dir.Path()).size(), 2u);
        EXPECT_EQ(PreferencesStore(path).GetInt("a"), 5);
    }
}

TEST(PreferencesStoreTest, FailedSaveKeepsTheOldFileAndWarns) {
    TempDir dir;
    std::string path = dir.File("preferences.json");
    PreferencesStore store(path);
    store.SetInt("coins", 10);
    ASSERT_TRUE(store.Save());
    store.SetInt("coins", 20);
    LogCapture log;
    {
        ScopedWriteFailure failure;
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(log.CountWarnings("Could not save preferences: "), 1);
    EXPECT_EQ(PreferencesStore(path).GetInt("coins"), 10);
    EXPECT_EQ(store.GetInt("coins"), 20);  // memory is untouched
}

TEST(PreferencesStoreTest, DefaultStoreLivesInTheDataFolder) {
    TempDir dir;
    Paths::SetPersistentDataPath(dir.Path());
    PreferencesStore::ResetDefault();
    PreferencesStore::Default().SetString("k", "v");
    EXPECT_TRUE(PreferencesStore::Default().Save());
    EXPECT_EQ(PreferencesStore::Default().FilePath(), dir.File("preferences.json"));
    PreferencesStore::ResetDefault();
    EXPECT_EQ(PreferencesStore::Default().GetString("k"), "v");
    PreferencesStore::ResetDefault();
    Paths::SetPersistentDataPath("");
}

}  // namespace
}  // namespace pw
