/*
 * Checks how PreferencesGameStorage maps typed values onto the shared PreferencesStore. Several
 * tests write through one side and read through the other, which pins the stored form: bools as
 * the ints 0 and 1, date-times as decimal tick text. Keys marked locale dependent gain a language
 * prefix when the storage was given a source for the code. The fixture gives each test a fresh
 * data folder and resets the default store, so values do not carry over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "persistence/preferences_game_storage.h"
#include "persistence_test_env.h"
#include "platform/services/localization.h"
#include "platform/services/preferences_store.h"
#include "support/log_capture.h"

namespace pw {
namespace {

using PreferencesGameStorageTest = PersistenceTest;

struct StoredIntAsBool {
    int stored;
    bool defaultValue;
    bool expected;
};

// A stored number other than 1 reads as false even when the default is true: the default is for
// absent keys, so 2 with default true gives false.
TEST_F(PreferencesGameStorageTest, BoolIsTrueOnlyForAStoredOne) {
    const StoredIntAsBool cases[] = {
        {1, false, true}, {0, true, false}, {2, true, false}, {2, false, false}, {-1, true, false},
    };
    PreferencesGameStorage storage;
    for (const auto& c : cases) {
        PreferencesStore::Default().SetInt("Flag", c.stored);
        EXPECT_EQ(storage.GetBool("Flag", c.defaultValue, false), c.expected)
            << "stored " << c.stored;
    }
}

TEST_F(PreferencesGameStorageTest, BoolWrittenFalseBeatsADefaultOfTrue) {
    PreferencesGameStorage storage;
    EXPECT_TRUE(storage.GetBool("Flag", true, false));
    storage.SetBool("Flag", false, false);
    EXPECT_FALSE(storage.GetBool("Flag", true, false));
    // The fallback 7 differs from both stored forms, so a missing key could not pass for a written
    // 0.
    EXPECT_EQ(PreferencesStore::Default().GetInt("Flag", 7), 0);
    storage.SetBool("Flag", true, false);
    EXPECT_EQ(PreferencesStore::Default().GetInt("Flag", 7), 1);
}

TEST_F(PreferencesGameStorageTest, DateTimeKeepsItsTickCount) {
    PreferencesGameStorage storage;
    DateTime written(2021, 3, 4, 5, 6, 7);
    storage.SetDateTime("When", written, false);
    EXPECT_EQ(PreferencesStore::Default().GetString("When"), std::to_string(written.Ticks()));
    std::optional<DateTime> read = storage.GetDateTime("When", std::nullopt, false);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Ticks(), written.Ticks());
    EXPECT_EQ(read->ToString(), "2021-03-04 05:06:07");
}

struct StoredDateText {
    std::string stored;
    std::optional<std::int64_t> expectedTicks;  // nothing: the default
};

TEST_F(PreferencesGameStorageTest, DateTimeTextIsParsedLeniently) {
    const std::int64_t ticks = DateTime(2020, 12, 25, 8, 0, 0).Ticks();
    // Surrounding white space and one leading plus are accepted; the whole of the remaining text
    // must be an integer that fits 64 bits, so "12abc" and the long run of nines give the default.
    const StoredDateText cases[] = {
        {std::to_string(ticks), ticks},
        {"  " + std::to_string(ticks) + "\t\n", ticks},
        {"+" + std::to_string(ticks), ticks},
        {"0", 0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"--5", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    PreferencesGameStorage storage;
    // Differs from tick 0, so the "0" case shows a parsed value rather than the default.
    const DateTime fallback(2000, 1, 1);
    for (const auto& c : cases) {
        PreferencesStore::Default().SetString("When", c.stored);
        std::optional<DateTime> read = storage.GetDateTime("When", fallback, false);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->Ticks(), c.expectedTicks.value_or(fallback.Ticks()))
            << "stored '" << c.stored << "'";
    }
}

// Tick counts outside the calendar are logged as exceptions (a level the log
// capture does not expose) and must not come back clamped to a valid date.
TEST_F(PreferencesGameStorageTest, DateTimeOutsideTheCalendarGivesTheDefault) {
    PreferencesGameStorage storage;
    // The second value is one tick past the last moment of year 9999, counting 100-nanosecond
    // ticks from year 1.
    for (const char* stored : {"-1", "3155378976000000000"}) {
        PreferencesStore::Default().SetString("When", stored);
        EXPECT_EQ(storage.GetDateTime("When", std::nullopt, false), std::nullopt) << stored;
    }
}

TEST_F(PreferencesGameStorageTest, AbsentKeysGiveTheirDefaults) {
    PreferencesGameStorage storage;
    EXPECT_EQ(storage.GetString("Missing", "fallback", false), "fallback");
    EXPECT_EQ(storage.GetInt("Missing", -1, false), -1);
    EXPECT_FLOAT_EQ(storage.GetFloat("Missing", 0.25f, false), 0.25f);
    EXPECT_EQ(storage.GetDateTime("Missing", std::nullopt, false), std::nullopt);
}

TEST_F(PreferencesGameStorageTest, LocaleDependentKeysCarryTheLanguageCode) {
    UseLanguage("de");
    // The callback supplies the code put before the key, here giving de-K.
    PreferencesGameStorage storage([] { return Localization::Default().CurrentLanguageCode(); });
    storage.SetInt("K", 5, true);
    EXPECT_EQ(PreferencesStore::Default().GetInt("de-K", 0), 5);
    // The unprefixed K was never written, so the default 9 comes back.
    EXPECT_EQ(storage.GetInt("K", 9, false), 9);
    EXPECT_EQ(storage.GetInt("K", 9, true), 5);
    EXPECT_EQ(storage.GetKey("K", false), "K");
    EXPECT_EQ(storage.GetKey("K", true), "de-K");
}

TEST_F(PreferencesGameStorageTest, WithoutALanguageALocaleDependentKeyStaysAsItIsAndWarns) {
    UseLanguage("de");
    // Made without a callback, so the current language de is not used and the write lands under
    // plain K.
    PreferencesGameStorage storage;
    LogCapture log;
    storage.SetInt("K", 5, true);
    EXPECT_EQ(PreferencesStore::Default().GetInt("K", 0), 5);
    EXPECT_EQ(PreferencesStore::Default().GetInt("de-K", 0), 0);
    EXPECT_EQ(log.CountWarnings("Could not make the key K language dependent"), 1);
}

TEST_F(PreferencesGameStorageTest, InstancesShareValuesBeforeAndAfterCommit) {
    PreferencesGameStorage writer;
    PreferencesGameStorage reader;
    writer.SetString("Name", "value", false);
    writer.SetFloat("Volume", 0.5f, false);
    EXPECT_EQ(reader.GetString("Name", "", false), "value");
    EXPECT_FLOAT_EQ(reader.GetFloat("Volume", 0.0f, false), 0.5f);

    writer.CommitChanges();
    // Drops the default store, so the next read has to come from what CommitChanges saved; it also
    // shows that a storage made earlier goes on working after the reset.
    PreferencesStore::ResetDefault();
    EXPECT_EQ(reader.GetString("Name", "", false), "value");
}

}  // namespace
}  // namespace pw
