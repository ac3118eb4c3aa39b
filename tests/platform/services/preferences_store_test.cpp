/*
 * Follows PreferencesStore through the life of its file: setters change values in memory, Save
 * writes them as JSON, and a second store on the same path shows what really reached the disk.
 * Damage is handled at two levels. A file that cannot be loaded as a whole is moved aside, while a
 * single unreadable value costs only its own key and leaves a copy of the file. FileNames and
 * LogCapture show which of the two happened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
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
    // directory_iterator gives no fixed order, and the tests index into the result. After sorting,
    // "preferences.json" comes before "preferences.json.damaged-...", because a prefix sorts
    // before anything longer.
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
    // A stored 0 is a value, not a missing key, so the default of -1 must not come back.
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
    EXPECT_EQ(reloaded.GetInt("whole", -1), 3);  // a whole number, whatever its form
    // Compared exactly on purpose: the file has to hold enough digits of 0.1f to give back the
    // very same float.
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
        // The store goes out of scope with this change unsaved; its destructor must not write it,
        // so the file still holds 1.
        store.SetInt("a", 2);
    }
    EXPECT_EQ(PreferencesStore(path).GetInt("a"), 1);
}

TEST(PreferencesStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // An array and a bare string are valid JSON, but they cannot hold keys, so they count as
    // damage just like text that is cut off.
    const char* damaged[] = {"{\"a\":1", "[1,2]", "", "\"text\""};
    for (const char* content : damaged) {
        TempDir dir;
        std::string path = dir.Write("preferences.json", content);
        LogCapture log;
        PreferencesStore store(path);
        EXPECT_FALSE(store.HasKey("a")) << content;
        EXPECT_EQ(log.CountWarnings("Could not load preferences: "), 1) << content;
        std::vector<std::string> names = FileNames(dir.Path());
        // Exactly one file means the damaged one was renamed, not copied, and the store has not
        // yet written a new one.
        ASSERT_EQ(names.size(), 1u) << content;
        // The pattern fixes only the shape of the suffix, eight digits, a hyphen and six more, not
        // their values.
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
    // This good save puts 10 on disk, the value that must outlast the failed save of 20.
    ASSERT_TRUE(store.Save());
    store.SetInt("coins", 20);
    LogCapture log;
    {
        // The failure ends with this block, before the file is read back.
        ScopedWriteFailure failure;
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(log.CountWarnings("Could not save preferences: "), 1);
    // A new store reads the disk and finds 10, while the live one below still holds 20, so a later
    // save can still write it.
    EXPECT_EQ(PreferencesStore(path).GetInt("coins"), 10);
    EXPECT_EQ(store.GetInt("coins"), 20);  // memory is untouched
}

TEST(PreferencesStoreTest, DefaultStoreLivesInTheDataFolder) {
    TempDir dir;
    Paths::SetPersistentDataPath(dir.Path());
    // The default store is kept between calls, so it has to be dropped after the data folder
    // changes; otherwise an earlier one could go on using its old file.
    PreferencesStore::ResetDefault();
    PreferencesStore::Default().SetString("k", "v");
    EXPECT_TRUE(PreferencesStore::Default().Save());
    EXPECT_EQ(PreferencesStore::Default().FilePath(), dir.File("preferences.json"));
    // Dropping the store again makes the next Default() load from disk, so finding "v" proves that
    // it was saved.
    PreferencesStore::ResetDefault();
    EXPECT_EQ(PreferencesStore::Default().GetString("k"), "v");
    // Leaves no default store tied to this test's folder for the tests that follow.
    PreferencesStore::ResetDefault();
    Paths::SetPersistentDataPath("");
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

struct StoredNumberCase {
    const char* Text;  // the JSON value of "GameSaveCoinsKey" in the file
    int Read;          // what GetInt gives with a default of 300
    // True when the value cannot be read as an int: the store then warns, gives the default and
    // keeps a copy of the file.
    bool Damaged;
};

class PreferencesStoredNumberTest : public ::testing::TestWithParam<StoredNumberCase> {};

TEST_P(PreferencesStoredNumberTest, WholeNumbersInAnyFormReadAndOthersCostOnlyTheirKey) {
    TempDir dir;
    std::string path = dir.File("preferences.json");
    // The two other keys are there to show that a bad coin value does not harm its neighbours;
    // they must read as 40 and 0.5 in each case.
    std::string text = std::string(R"({"GameSaveCoinsKey":)") + GetParam().Text +
                       R"(,"album-levelscompleted-Animals":40,"Volume":0.5})";
    // Written straight to disk, because SetInt could not produce values such as 2.5 or "lots".
    FileUtils::WriteFileAtomically(path, text);
    LogCapture log;
    PreferencesStore store(path);
    EXPECT_EQ(store.GetInt("GameSaveCoinsKey", 300), GetParam().Read);
    EXPECT_EQ(store.GetInt("GameSaveCoinsKey", 300), GetParam().Read);  // warned once
    EXPECT_EQ(store.GetInt("album-levelscompleted-Animals"), 40);
    EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.5f);
    std::vector<std::string> names = FileNames(dir.Path());
    if (GetParam().Damaged) {
        EXPECT_EQ(log.CountWarnings("Could not read the preference GameSaveCoinsKey: "), 1);
        // Guards the use of names[1], which is the copy, since the plain name sorts first. Unlike
        // a file that is damaged as a whole, this one stays in place because its other keys still
        // read.
        ASSERT_EQ(names.size(), 2u);
        EXPECT_TRUE(std::regex_match(names[1],
                                     std::regex(R"(preferences\.json\.damaged-\d{8}-\d{6})")));
        EXPECT_EQ(FileUtils::ReadAllText(dir.File(names[1])), text);
        EXPECT_EQ(FileUtils::ReadAllText(path), text);  // still the store's file
    } else {
        EXPECT_TRUE(log.Warnings().empty());
        EXPECT_EQ(names, std::vector<std::string>{"preferences.json"});
    }
}

// What counts is the value, not how it is written: 500.0, 5e2 and " 5e2 " are all 500. 3000000000
// is above the int limit of 2147483647 and gives the default of 300; it is not clamped, as
// Json::AsInt would do. 2.5 is not rounded either.
INSTANTIATE_TEST_SUITE_P(
    Coins, PreferencesStoredNumberTest,
    ::testing::Values(StoredNumberCase{"500", 500, false}, StoredNumberCase{"500.0", 500, false},
                      StoredNumberCase{R"("500")", 500, false},
                      StoredNumberCase{R"(" 5e2 ")", 500, false},
                      StoredNumberCase{"5e2", 500, false}, StoredNumberCase{"-7", -7, false},
                      StoredNumberCase{"3000000000", 300, true},
                      StoredNumberCase{"-3000000000", 300, true},
                      StoredNumberCase{"2.5", 300, true},
                      StoredNumberCase{R"("lots")", 300, true},
                      StoredNumberCase{"true", 300, true}, StoredNumberCase{"[500]", 300, true}));

TEST(PreferencesStoreTest, FloatsBeyondRangeAreDamagedAndNeverWrittenAsInfinity) {
    TempDir dir;
    std::string path = dir.File("preferences.json");
    // 1e39 fits in a double but is beyond the largest float, about 3.4e38, so it is treated as
    // damage. "Music" shows that a number held as text also reads as a float.
    FileUtils::WriteFileAtomically(path, R"({"Volume":1e39,"Music":"0.25"})");
    LogCapture log;
    PreferencesStore store(path);
    EXPECT_FLOAT_EQ(store.GetFloat("Volume", 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("Music", 1.0f), 0.25f);
    EXPECT_EQ(log.CountWarnings("Could not read the preference Volume: "), 1);
    // JSON has no way to write infinity, so putting it in the file as a bare word would make the
    // whole file unreadable at the next load. The save itself must still succeed.
    store.SetFloat("Volume", std::numeric_limits<float>::infinity());
    ASSERT_TRUE(store.Save());
    std::string written = FileUtils::ReadAllText(path);
    // Two searches are needed because find is case-sensitive: "inf" does not occur in "Infinity".
    EXPECT_EQ(written.find("Infinity"), std::string::npos) << written;
    EXPECT_EQ(written.find("inf"), std::string::npos) << written;
}

}  // namespace
}  // namespace pw
