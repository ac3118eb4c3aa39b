/*
 * Tests GameRepository, which stores coins, hints, statistics and album progress under preference
 * keys, and a level's progress as a document with a separate mask image. The fixture gives it a
 * recording storage, so tests can check which keys were written, in what order and whether a
 * commit followed, while the values still reach the default PreferencesStore. Level tests take a
 * prepared level from PlayableLevel, save it, and load it again or damage its files first. Mask
 * images are written on MaskWriter's thread, so a test that reads one directly from disk waits for
 * it first. The daily puzzle tests add a scene with a settable clock and a localization package.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/album.h"
#include "core/analytics.h"
#include "core/content_data.h"
#include "core/game_settings.h"
#include "core/level.h"
#include "core/level_save.h"
#include "core/localization_controller.h"
#include "persistence/game_repository.h"
#include "persistence_test_env.h"
#include "platform/render/mask_writer.h"
#include "platform/render/render_texture.h"
#include "platform/services/culture.h"
#include "platform/services/file_utils.h"
#include "platform/services/preferences_store.h"
#include "platform/services/text.h"
#include "recording_game_storage.h"
#include "scenes/loading_scene.h"
#include "support/fake_analytics_sdk.h"
#include "support/fake_disk.h"
#include "support/log_capture.h"
#include "support/test_scene.h"

namespace pw {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(PW_TEST_FIXTURES_DIR) + "/persistence/" + name;
}

HintData Hint(HintType type, int startingAmount) {
    HintData data;
    data.HintType = type;
    data.StartingAmount = startingAmount;
    return data;
}

// Holds a repository over a recording storage, with settings and content made up here instead of
// the shipped ones. The numbers in the tests, such as 1000 coins or Animals having three levels,
// come from SetUp.
class GameRepositoryTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        auto storage = std::make_unique<RecordingGameStorage>();
        // The repository takes ownership of the storage in the next statement; this raw pointer is
        // kept to inspect and steer it, and is valid only as long as the repository lives.
        Storage = storage.get();
        Repository = std::make_unique<GameRepository>(std::move(storage),
                                                      LoadingScene::RepositoryServices());
        Settings.StartingCoins = 1000;
        // The three amounts differ, so a mix-up between the kinds of hint would show in the tests.
        Settings.HintData = {Hint(HintType::RevealLetter, 3), Hint(HintType::RemoveLetter, 2),
                             Hint(HintType::RevealWord, 1)};
        Settings.CommonLevelStarPositions = {0.25f, 0.5f, 0.75f};
        AlbumData animals;
        animals.Id = "Animals";
        animals.LevelCount = 3;
        AlbumData food;
        food.Id = "Food";
        food.LevelCount = 2;
        Content.Albums = {animals, food};
    }

    // Level 2 of Animals with the words CAT and BIG DOG, each keyboard being the
    // word's letters and two fillers.
    Level& PlayableLevel() {
        // Content is loaded only when there are no albums yet, so albums a test has already loaded
        // are left alone. The returned level belongs to the repository's album and has no progress
        // until NewProgress is called.
        if (Repository->GetAlbums().empty()) Repository->LoadContent(Content);
        Level& level = *Repository->GetAlbums()[0]->Levels[1];
        LevelData data;
        data.Items = {{U"CAT", U"CATXQ"}, {U"BIG DOG", U"BIGDOGXQ"}};
        level.Initialize(Settings, std::move(data), Culture::Invariant());
        return level;
    }

    // Returns the raw document, so that tests can compare the exact text and not only what the
    // loader makes of it.
    std::string SavedText(const Level& level) { return FileUtils::ReadAllText(level.SavePath()); }

    RecordingGameStorage* Storage = nullptr;
    std::unique_ptr<GameRepository> Repository;
    GameSettings Settings;
    ContentData Content;
};

TEST_F(GameRepositoryTest, FirstRunGivesStartingValuesAndWritesNothing) {
    GameSave save = Repository->GetGameSave(Settings);
    EXPECT_EQ(save.Coins, 1000);
    EXPECT_EQ(save.RewardsReceived, 0);
    EXPECT_EQ(save.RevealLetterHints, 3);
    EXPECT_EQ(save.RemoveLetterHints, 2);
    EXPECT_EQ(save.RevealWordHints, 1);
    EXPECT_TRUE(Storage->Writes.empty());
    // Reading must not store the starting values: the coins key stays absent, and the next read
    // still counts as a first run.
    EXPECT_FALSE(PreferencesStore::Default().HasKey(GameRepository::GameSaveCoinsKey));

    Statistics statistics = Repository->LoadStatistics();
    EXPECT_EQ(GameRepository::StatisticsToJson(statistics),
              GameRepository::StatisticsToJson(Statistics{}));

    Repository->LoadContent(Content);
    for (const auto& album : Repository->GetAlbums()) {
        EXPECT_FALSE(album->Progress.Unlocked);
        EXPECT_EQ(album->Progress.LevelsCompleted, 0);
        EXPECT_FALSE(album->Progress.LastPlayedAt.has_value());
    }
}

TEST_F(GameRepositoryTest, StartingCoinsAreReportedOnEveryReadUntilTheFirstSave) {
    FakeAnalyticsSdk sdk;
    // The debug flag is static and would carry over into other tests, so it is set back to true
    // once the reads are done.
    Analytics::SetDebugBuild(false);
    Repository->GetGameSave(Settings);
    GameSave save = Repository->GetGameSave(Settings);
    Repository->SetGameSave(&save);
    Repository->GetGameSave(Settings);
    Analytics::SetDebugBuild(true);
    // Two reads before the save report the starting coins twice. The third read finds a stored
    // balance and reports nothing.
    EXPECT_EQ(sdk.Calls,
              (std::vector<std::string>{"resource source coins 1000 reward startingamount",
                                        "resource source coins 1000 reward startingamount"}));
}

TEST_F(GameRepositoryTest, SettingsWithoutAHintEntryGiveNoFreeHintsOfIt) {
    Settings.HintData = {Hint(HintType::RemoveLetter, 2)};
    GameSave save = Repository->GetGameSave(Settings);
    EXPECT_EQ(save.RevealLetterHints, 0);
    EXPECT_EQ(save.RemoveLetterHints, 2);
    EXPECT_EQ(save.RevealWordHints, 0);
}

TEST_F(GameRepositoryTest, OnlyMinusOneCoinsMeansNeverStored) {
    // A stored 0 is a real balance, that of a player who has spent everything, and must not be
    // topped up. Only -1 falls back to the starting 1000.
    PreferencesStore::Default().SetInt(GameRepository::GameSaveCoinsKey, 0);
    EXPECT_EQ(Repository->GetGameSave(Settings).Coins, 0);
    PreferencesStore::Default().SetInt(GameRepository::GameSaveCoinsKey, -1);
    EXPECT_EQ(Repository->GetGameSave(Settings).Coins, 1000);
}

TEST_F(GameRepositoryTest, GameSaveIsWrittenInOrderWithoutCommitAndReadBack) {
    // A null save is ignored and writes no keys.
    Repository->SetGameSave(nullptr);
    EXPECT_TRUE(Storage->Writes.empty());

    // The constructor takes rewards, coins, letters to reveal, letters to remove and words to
    // reveal. All five values differ, so two swapped keys would be noticed on reading back.
    GameSave save(4, 250, 7, 8, 9);
    Repository->SetGameSave(&save);
    EXPECT_EQ(Storage->Writes,
              (std::vector<std::string>{
                  "GameSaveRewardsReceivedKey", "GameSaveCoinsKey", "GameSaveRevealLetterHintsKey",
                  "GameSaveRemoveLetterHintsKey", "GameSaveRevealWordHintsKey"}));
    // Saving alone does not commit. The caller has to follow it with CommitChanges, as below.
    EXPECT_EQ(Storage->Commits, 0);

    GameSave read = Repository->GetGameSave(Settings);
    EXPECT_EQ(read.RewardsReceived, 4);
    EXPECT_EQ(read.Coins, 250);
    EXPECT_EQ(read.RevealLetterHints, 7);
    EXPECT_EQ(read.RemoveLetterHints, 8);
    EXPECT_EQ(read.RevealWordHints, 9);
    Repository->CommitChanges();
    EXPECT_EQ(Storage->Commits, 1);
}

TEST_F(GameRepositoryTest, StatisticsDocumentIsCompactAndOrdered) {
    // Seven different values tie each member to its name in the document, so a swapped pair cannot
    // go unnoticed.
    Statistics statistics{1, 2, 3, 4, 5, 6, 7};
    Repository->SaveStatistics(&statistics);
    EXPECT_EQ(PreferencesStore::Default().GetString(GameRepository::StatisticsKey),
              R"({"HintsUsed":1,"LevelsCompleted":2,"CommonLevelsCompleted":3,)"
              R"("DailyPuzzlesCompleted":4,"RevealLetterHintsCollected":5,)"
              R"("RemoveLetterHintsCollected":6,"RevealWordHintsCollected":7})");
    Statistics read = Repository->LoadStatistics();
    EXPECT_EQ(GameRepository::StatisticsToJson(read), GameRepository::StatisticsToJson(statistics));

    // The record is cleared so that the check after the null save sees only what that call wrote.
    Storage->Writes.clear();
    Repository->SaveStatistics(nullptr);
    EXPECT_TRUE(Storage->Writes.empty());
}

TEST_F(GameRepositoryTest, StatisticsMissingMembersReadZeroAndOthersAreIgnored) {
    PreferencesStore::Default().SetString(GameRepository::StatisticsKey,
                                          R"({"Unknown":9,"HintsUsed":2,"hintsused":5})");
    // Names are matched by exact case: HintsUsed gives 2 and the lower-case hintsused with 5 is
    // ignored like any unknown member.
    Statistics read = Repository->LoadStatistics();
    EXPECT_EQ(GameRepository::StatisticsToJson(read),
              GameRepository::StatisticsToJson(Statistics{2, 0, 0, 0, 0, 0, 0}));
}

TEST_F(GameRepositoryTest, DamagedStatisticsGiveFreshOnesAndLeaveTheRestAlone) {
    // Coins and album progress are stored first, so the end of the test can show that bad
    // statistics do not take them along.
    GameSave save(1, 321, 1, 1, 1);
    Repository->SetGameSave(&save);
    Repository->LoadContent(Content);
    Repository->GetAlbums()[0]->Progress.LevelsCompleted = 2;
    Repository->SaveAlbums();

    // The cases cover a cut-off document, an array instead of an object, a text and a boolean
    // where a number belongs, and bytes that are no JSON at all. Each gives zeroed statistics and
    // exactly one warning.
    for (const char* damaged :
         {"{", "[1,2]", R"({"HintsUsed":"many"})", R"({"HintsUsed":true})", "\x01\x02garbage"}) {
        PreferencesStore::Default().SetString(GameRepository::StatisticsKey, damaged);
        LogCapture log;
        Statistics read = Repository->LoadStatistics();
        EXPECT_EQ(GameRepository::StatisticsToJson(read),
                  GameRepository::StatisticsToJson(Statistics{}))
            << damaged;
        EXPECT_EQ(log.CountWarnings("Could not load statistics: "), 1) << damaged;
    }
    EXPECT_EQ(Repository->GetGameSave(Settings).Coins, 321);
    Repository->LoadContent(Content);
    EXPECT_EQ(Repository->GetAlbums()[0]->Progress.LevelsCompleted, 2);
}

TEST_F(GameRepositoryTest, AWrongStatisticsMemberCostsOnlyItselfAndTheFileIsKept) {
    PreferencesStore::Default().SetString(
        GameRepository::StatisticsKey,
        R"({"HintsUsed":"many","LevelsCompleted":40,"CommonLevelsCompleted":"38",)"
        R"("DailyPuzzlesCompleted":2.0,"RevealLetterHintsCollected":3000000000})");
    // The text is written to disk and the default store dropped, so the following load starts from
    // a real file, of which a copy can be kept.
    ASSERT_TRUE(PreferencesStore::Default().Save());
    PreferencesStore::ResetDefault();
    LogCapture log;
    // Each member is judged alone. "many" is no number and gives 0, the text "38" is accepted as
    // 38, 2.0 as 2, and 3000000000 is beyond the int limit of 2147483647 and gives 0. The good 40
    // is kept.
    Statistics read = Repository->LoadStatistics();
    EXPECT_EQ(GameRepository::StatisticsToJson(read),
              GameRepository::StatisticsToJson(Statistics{0, 40, 38, 2, 0, 0, 0}));
    EXPECT_EQ(log.CountWarnings("Could not load statistics: HintsUsed is \"many\""), 1);
    EXPECT_EQ(log.CountWarnings("Could not load statistics: RevealLetterHintsCollected is "), 1);
    // Two members were bad, but one copy of the file is enough; the loop counts files by the
    // prefix of their name.
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir.Path()))
        copies += entry.path().filename().string().starts_with("preferences.json.damaged-");
    EXPECT_EQ(copies, 1);
}

TEST_F(GameRepositoryTest, StatisticsNestedAMillionDeepAreDamagedNotACrash) {
    GameSave save(0, 321, 1, 1, 1);
    Repository->SetGameSave(&save);
    // A parser that recursed once per bracket would run out of stack here, so the depth has to be
    // refused before that.
    PreferencesStore::Default().SetString(
        GameRepository::StatisticsKey,
        std::string(1'000'000, '[') + std::string(1'000'000, ']'));
    LogCapture log;
    Statistics read = Repository->LoadStatistics();
    EXPECT_EQ(GameRepository::StatisticsToJson(read),
              GameRepository::StatisticsToJson(Statistics{}));
    EXPECT_EQ(log.CountWarnings("Could not load statistics: "), 1);
    // The document has two million characters; a warning may quote only a short piece of it.
    for (const std::string& warning : log.Warnings()) EXPECT_LE(warning.size(), 500u);
    EXPECT_EQ(Repository->GetGameSave(Settings).Coins, 321);
}

TEST_F(GameRepositoryTest, FailedStatisticsWriteIsLoggedAndWritesNothing) {
    Storage->FailStringWrites = true;
    Statistics statistics{1, 0, 0, 0, 0, 0, 0};
    LogCapture log;
    Repository->SaveStatistics(&statistics);
    EXPECT_EQ(log.CountWarnings("Could not save statistics: store is read-only"), 1);
    EXPECT_FALSE(PreferencesStore::Default().HasKey(GameRepository::StatisticsKey));
}

TEST_F(GameRepositoryTest, ContentBuildsAlbumsWithNumberedLevelsAndStoredProgress) {
    PreferencesGameStorage storage;
    // A second storage object writes to the same default store, so the repository finds the values
    // while its own recording storage stays out of the setup.
    storage.SetBool("album-unlocked-Food", true, false);
    storage.SetInt("album-levelscompleted-Food", 1, false);
    storage.SetDateTime("album-lastplayedat-Food", DateTime(2026, 12, 20, 18, 30, 0), false);

    Repository->LoadContent(Content);
    auto& albums = Repository->GetAlbums();
    ASSERT_EQ(albums.size(), 2u);
    EXPECT_EQ(albums[0]->Id(), "Animals");
    ASSERT_EQ(albums[0]->Levels.size(), 3u);
    // Levels are numbered from 1, so index 2 holds number 3 with the id Animals-3. Each also
    // points back to the album that owns it.
    EXPECT_EQ(albums[0]->Levels[2]->Id, "Animals-3");
    EXPECT_EQ(albums[0]->Levels[2]->Number, 3);
    EXPECT_EQ(albums[0]->Levels[2]->Album, albums[0].get());
    EXPECT_TRUE(albums[1]->Progress.Unlocked);
    EXPECT_EQ(albums[1]->Progress.LevelsCompleted, 1);
    EXPECT_EQ(albums[1]->Progress.LastPlayedAt, DateTime(2026, 12, 20, 18, 30, 0));
}

TEST_F(GameRepositoryTest, AlbumProgressIsWrittenUnderItsKeysAndKeepsAnEarlierPlayDate) {
    Repository->LoadContent(Content);
    auto& albums = Repository->GetAlbums();
    albums[0]->Progress = {true, 2, DateTime(2026, 12, 1, 9, 0, 0)};
    Repository->SaveAlbums();
    // Food has never been played, so no date key is written for it: three keys for Animals and two
    // for Food.
    EXPECT_EQ(Storage->Writes,
              (std::vector<std::string>{"album-unlocked-Animals", "album-levelscompleted-Animals",
                                        "album-lastplayedat-Animals", "album-unlocked-Food",
                                        "album-levelscompleted-Food"}));

    // An empty date means nothing is written, not that the stored one is removed. After the reload
    // the date from the first save is therefore back.
    albums[0]->Progress.LastPlayedAt.reset();
    Repository->SaveAlbumProgress(albums[0].get());
    Repository->SaveAlbumProgress(nullptr);
    Repository->LoadContent(Content);
    EXPECT_TRUE(Repository->GetAlbums()[0]->Progress.Unlocked);
    EXPECT_EQ(Repository->GetAlbums()[0]->Progress.LevelsCompleted, 2);
    EXPECT_EQ(Repository->GetAlbums()[0]->Progress.LastPlayedAt, DateTime(2026, 12, 1, 9, 0, 0));
}

TEST_F(GameRepositoryTest, HintedLevelAndScratchLayerAreRestoredIntoANewLevelObject) {
    Level& level = PlayableLevel();
    level.NewProgress();
    LevelSave& progress = *level.Progress;
    // What the hints leave: CAT's A fixed at position 1, its filler X removed,
    // and BIG DOG's O fixed at position 5.
    ASSERT_TRUE(level.Words[0].TryRevealLetter(1, 1));
    progress.WordSaves[0].RevealedKeyboardLetters.push_back({1, 1});
    level.Words[0].KeyboardLetters[3].HintUsed = true;
    // A put index of -1 marks a tile that was taken away and not placed: tile 3 of CATXQ is the
    // filler X.
    progress.WordSaves[0].RevealedKeyboardLetters.push_back({3, -1});
    // Tile 4 of BIGDOGXQ is the O, but its position is 5, because the space in BIG DOG counts as a
    // position and the keyboard has none.
    ASSERT_TRUE(level.Words[1].TryRevealLetter(4, 5));
    progress.WordSaves[1].RevealedKeyboardLetters.push_back({4, 5});
    // Zero is the lowest floor and is easily mistaken for a missing value, so it has to come back
    // as 0 and not as a fresh level's floor.
    progress.ScratchMinFill = 0.0f;
    progress.RemainingStars = 2;
    progress.RenderTexture = std::make_shared<RenderTexture>(16, 8);
    progress.RenderTexture->Clear(Pixel{255, 255, 255, 255});
    progress.RenderTexture->CopyFrom(Image(16, 8, Pixel{128, 128, 128, 128}));

    Repository->SaveLevel(&level);
    EXPECT_EQ(SavedText(level),
              R"({"wordsaves":[{"word":"CAT","wordindex":0,"revealedKeyboardLetters":)"
              R"([{"index":1,"putindex":1},{"index":3,"putindex":-1}]},{"word":"BIG DOG",)"
              R"("wordindex":1,"revealedKeyboardLetters":[{"index":4,"putindex":5}]}],)"
              R"("scratchminfill":"0","remainingstars":2})");

    // A new run: fresh album and level objects from the same catalogue.
    GameRepository nextRun(std::make_unique<PreferencesGameStorage>(),
                           LoadingScene::RepositoryServices());
    nextRun.LoadContent(Content);
    Level& restored = *nextRun.GetAlbums()[0]->Levels[1];
    LevelData data;
    // The words are handed over in the opposite order, yet the loop below compares word w with
    // word w. The restored level must therefore match saves by word and end up in the saved order.
    data.Items = {{U"BIG DOG", U"BIGDOGXQ"}, {U"CAT", U"CATXQ"}};
    restored.Initialize(Settings, std::move(data), Culture::Invariant());
    restored.ApplyLevelSave(nextRun.GetLevelSave(&restored));

    ASSERT_NE(restored.Progress, nullptr);
    EXPECT_EQ(restored.Progress->RemainingStars, 2);
    EXPECT_FLOAT_EQ(restored.Progress->ScratchMinFill, 0.0f);
    // A loaded mask arrives as pixels in LoadedTexture, not as a RenderTexture. There was no Wait
    // before loading, so the image must be found even if the writer's thread has only just been
    // given it.
    ASSERT_TRUE(restored.Progress->LoadedTexture.has_value());
    EXPECT_EQ(*restored.Progress->LoadedTexture, progress.RenderTexture->ReadPixels());
    for (std::size_t w = 0; w < level.Words.size(); ++w) {
        const auto& expected = level.Words[w].KeyboardLetters;
        const auto& actual = restored.Words[w].KeyboardLetters;
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t t = 0; t < expected.size(); ++t) {
            EXPECT_EQ(actual[t].PutIndex, expected[t].PutIndex) << "word " << w << " tile " << t;
            EXPECT_EQ(actual[t].HintUsed, expected[t].HintUsed) << "word " << w << " tile " << t;
        }
    }
}

TEST_F(GameRepositoryTest, ANonFiniteScratchFloorReadsAsAFreshOneAndIsNeverWritten) {
    Level& level = PlayableLevel();
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it turns into
    // infinity on conversion. It is tried both as text and as a plain number.
    for (const char* stored : {R"("Infinity")", R"("1e39")", "1e39", R"("NaN")"}) {
        FileUtils::WriteFileAtomically(
            level.SavePath(), std::string(R"({"scratchminfill":)") + stored + R"(,"remainingstars":2})");
        LogCapture log;
        std::unique_ptr<LevelSave> save = Repository->GetLevelSave(&level);
        ASSERT_NE(save, nullptr) << stored;
        // Only the floor is replaced, by the value 1 - FillLength; the remaining stars of the same
        // document are kept.
        EXPECT_FLOAT_EQ(save->ScratchMinFill, 1.0f - level.FillLength) << stored;
        EXPECT_EQ(save->RemainingStars, 2) << stored;
        EXPECT_EQ(log.CountWarnings("Could not load the scratch floor of level"), 1) << stored;
    }
    // Text that spells no number reads 0, as it always has.
    FileUtils::WriteFileAtomically(level.SavePath(), R"({"scratchminfill":"half"})");
    EXPECT_FLOAT_EQ(Repository->GetLevelSave(&level)->ScratchMinFill, 0.0f);

    level.NewProgress();
    // The value is put in directly, past the loader's check, to show that saving has a guard of
    // its own.
    level.Progress->ScratchMinFill = std::numeric_limits<float>::infinity();
    Repository->SaveLevel(&level);
    EXPECT_EQ(SavedText(level).find("Infinity"), std::string::npos) << SavedText(level);
}

TEST_F(GameRepositoryTest, NoFileOrNoLevelMeansNoSaveAndNoWarning) {
    Level& level = PlayableLevel();
    LogCapture log;
    // A level never played is the normal case, so its missing file must not be reported as a
    // damaged save.
    EXPECT_EQ(Repository->GetLevelSave(&level), nullptr);
    EXPECT_EQ(Repository->GetLevelSave(nullptr), nullptr);
    EXPECT_TRUE(log.Warnings().empty());

    Repository->SaveLevel(nullptr);
    Repository->SaveLevel(&level);  // no progress yet
    EXPECT_FALSE(FileUtils::Exists(level.SavePath()));
}

TEST_F(GameRepositoryTest, LevelSavedUnderAnotherLanguageStartsFresh) {
    Level& level = PlayableLevel();
    level.NewProgress();
    Repository->SaveLevel(&level);
    ASSERT_NE(Repository->GetLevelSave(&level), nullptr);
    EXPECT_EQ(level.SavePath(), DataDir.File("en-level-Animals-2.sav"));

    // The language code is part of the file name, so after the switch the same level object looks
    // for a different file and finds none.
    UseLanguage("de");
    EXPECT_EQ(Repository->GetLevelSave(&level), nullptr);
}

// Each parameter is either a file in the damaged fixtures folder or one of two names whose content
// is generated in the test, which keeps huge files out of the fixtures.
class DamagedLevelSaveTest : public GameRepositoryTest,
                             public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedLevelSaveTest, LoadsAsNoSaveWithOneWarningAndIsReplacedAtTheNextSave) {
    Level& level = PlayableLevel();
    std::string damaged;
    if (GetParam() == "garbage-10MB") {
        // Deterministic noise, starting like a document so the reader gets going.
        damaged = "{\"wordsaves\":[";
        // The fixed starting state yields the same bytes on every run, so a failure can be
        // repeated. The unsigned product wraps around, and the top byte is used because the low
        // bits of such a generator repeat quickly.
        std::uint32_t state = 12345;
        while (damaged.size() < 10 * 1024 * 1024) {
            state = state * 1664525u + 1013904223u;
            damaged += static_cast<char>(state >> 24);
        }
    } else if (GetParam() == "nested-deeply") {
        // The brackets are balanced, so it is the depth and not a cut-off that has to be handled
        // here.
        damaged = "{\"wordsaves\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    } else {
        damaged = FileUtils::ReadAllText(Fixture("damaged/" + GetParam()));
    }
    FileUtils::WriteFileAtomically(level.SavePath(), damaged);

    LogCapture log;
    EXPECT_EQ(Repository->GetLevelSave(&level), nullptr);
    // One warning in total, and it is the expected one. Loading leaves the bad file in place byte
    // for byte; only the next save replaces it.
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.CountWarnings("Could not load level save: "), 1);
    EXPECT_EQ(SavedText(level), damaged);

    level.NewProgress();
    Repository->SaveLevel(&level);
    EXPECT_NE(Repository->GetLevelSave(&level), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedLevelSaveTest,
                         ::testing::Values("cut_off.sav", "extra_closing.sav", "wrong_types.sav",
                                           "letters_not_an_array.sav", "empty.sav", "garbage-10MB",
                                           "nested-deeply"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // cut_off.sav becomes cut_off_sav. The cast is needed because
                                 // isalnum is undefined for negative char values.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST_F(GameRepositoryTest, ReferenceDocumentIsReadAndWrittenBackByteForByte) {
    Level& level = PlayableLevel();
    std::string reference = FileUtils::ReadAllText(Fixture("reference.sav"));
    FileUtils::WriteFileAtomically(level.SavePath(), reference);
    std::unique_ptr<LevelSave> save = Repository->GetLevelSave(&level);
    ASSERT_NE(save, nullptr);
    level.Progress = std::move(save);
    // The file is deleted before saving, so the text compared below can only come from SaveLevel
    // and not from the copy written above.
    std::remove(level.SavePath().c_str());
    Repository->SaveLevel(&level);
    EXPECT_EQ(SavedText(level), reference);
}

TEST_F(GameRepositoryTest, WriteFailingPartWayLeavesTheOldFilesWhole) {
    Level& level = PlayableLevel();
    level.NewProgress();
    level.Progress->RenderTexture = std::make_shared<RenderTexture>(8, 8);
    level.Progress->RenderTexture->Clear(Pixel{255, 255, 255, 255});
    Repository->SaveLevel(&level);
    // The image is written on another thread; without this wait the bytes read below could be
    // missing.
    ASSERT_TRUE(MaskWriter::Instance().Wait());
    std::string oldDocument = SavedText(level);
    auto oldImage = FileUtils::ReadAllBytes(level.Progress->TextureSavePath());

    // Both the document and the mask are changed, so if either new version reached the disk the
    // comparisons would show it.
    level.Progress->RemainingStars = 0;
    level.Progress->RenderTexture->Clear(Pixel{0, 0, 0, 0});
    {
        ScopedWriteFailure failure;
        // A failing document write throws to the caller of SaveLevel. A failing image write, tried
        // further down, does not; it shows only in the result of Wait.
        EXPECT_THROW(Repository->SaveLevel(&level), std::exception);
        EXPECT_EQ(failure.Failures(), 1);
    }
    EXPECT_EQ(SavedText(level), oldDocument);
    EXPECT_EQ(FileUtils::ReadAllBytes(level.Progress->TextureSavePath()), oldImage);

    // The document went through, the image write (on the writer's thread) failed:
    // each file is whole, and the next wait reports it.
    FileUtils::SetWriteHook([&level](const std::string& target) {
        if (target == level.Progress->TextureSavePath()) throw std::runtime_error("disk full");
    });
    Repository->SaveLevel(&level);
    EXPECT_FALSE(MaskWriter::Instance().Wait());
    // The hook may go only after Wait has returned. Removed earlier, it could be gone before the
    // writer's thread got to the image, and the write would succeed.
    FileUtils::SetWriteHook({});
    EXPECT_NE(SavedText(level), oldDocument);
    EXPECT_EQ(FileUtils::ReadAllBytes(level.Progress->TextureSavePath()), oldImage);
}

// Adds what picking a daily puzzle depends on: a scene whose clock the tests set, and a package in
// which a puzzle exists for a date if there is a term named after it.
class DailyPuzzleLevelTest : public GameRepositoryTest {
protected:
    void SetUp() override {
        GameRepositoryTest::SetUp();
        Scene = std::make_unique<TestScene>();
        Package.AddTerms("en", {{"_words/daily-20191225", "SNOW"}, {"_words/daily-1225", ""}});
        Package.SetCurrentLanguageCode("en");
        Scene->Add<LocalizationController>("Localization").UsePackage(Package);
    }

    void TearDown() override {
        // Package is declared after Scene and would be destroyed before it, while the localization
        // controller in the scene still uses it. Resetting the scene first keeps the order right.
        Scene.reset();
        GameRepositoryTest::TearDown();
    }

    std::unique_ptr<TestScene> Scene;
    Localization Package;
};

TEST_F(DailyPuzzleLevelTest, FullDateListWinsThenMonthAndDayThenNothing) {
    struct Case {
        DateTime now;
        const char* expectedId;  // nullptr: no daily puzzle
    };
    // In 2019 both December 25 lists fit and the one with the year wins. In 2020 only 1225 fits,
    // and on the 26th nothing does. The times one minute before and one second after midnight show
    // that only the date counts.
    const Case cases[] = {
        {DateTime(2019, 12, 25, 23, 59, 0), "20191225"},
        {DateTime(2020, 12, 25, 0, 0, 1), "1225"},
        {DateTime(2020, 12, 26, 12, 0, 0), nullptr},
    };
    for (const Case& c : cases) {
        Scene->Clock().SetNow(c.now);
        std::shared_ptr<Level> level = Repository->GetCurrentDailyPuzzleLevel();
        if (c.expectedId == nullptr) {
            EXPECT_EQ(level, nullptr) << c.now.ToString();
            continue;
        }
        ASSERT_NE(level, nullptr) << c.now.ToString();
        EXPECT_EQ(level->Id, c.expectedId);
        EXPECT_TRUE(level->IsDailyPuzzle);
        EXPECT_EQ(level->Date, c.now.Date());
        // Callers must hold on to the level they got: a second call returns another object without
        // the first one's progress.
        EXPECT_NE(Repository->GetCurrentDailyPuzzleLevel(), level) << "a new level every call";
    }
}

TEST_F(DailyPuzzleLevelTest, ASaveFromAnotherYearsPuzzleStartsFreshAndIsDeleted) {
    // This list has no year, so the puzzle gets the id 1223 in 2026 and 2027 alike, and both years
    // share one save path.
    Package.AddTerms("en", {{"_words/daily-1223", "SNOW"}});
    // Moves the clock, asks for that day's puzzle and initialises it, as if the player had just
    // opened it. Package is read live, so the term added above is already known.
    auto started = [&](DateTime now) {
        Scene->Clock().SetNow(now);
        std::shared_ptr<Level> level = Repository->GetCurrentDailyPuzzleLevel();
        LevelData data;
        data.Items = {{U"SNOW", U"SNOWXQ"}};
        level->Initialize(Settings, std::move(data), Culture::Invariant());
        return level;
    };
    std::shared_ptr<Level> lastYear = started(DateTime(2026, 12, 23, 20, 0, 0));
    lastYear->NewProgress();
    lastYear->Progress->RemainingStars = 1;
    lastYear->Progress->RenderTexture = std::make_shared<RenderTexture>(8, 8);
    Repository->SaveLevel(lastYear.get());
    ASSERT_TRUE(MaskWriter::Instance().Wait());  // the mask is written off the caller
    // The full date inside the document is what tells the years apart, since the id and file name
    // cannot.
    EXPECT_NE(SavedText(*lastYear).find(R"("date":"20261223")"), std::string::npos);
    std::string texture = lastYear->Progress->TextureSavePath();
    ASSERT_TRUE(FileUtils::Exists(texture));

    // The same evening it resumes.
    EXPECT_NE(Repository->GetLevelSave(started(DateTime(2026, 12, 23, 23, 0, 0)).get()), nullptr);

    std::shared_ptr<Level> thisYear = started(DateTime(2027, 12, 23, 9, 0, 0));
    ASSERT_EQ(thisYear->Id, lastYear->Id);
    // The date 20261223 does not match the new puzzle's, so the load gives nothing and removes
    // both the document and its mask. Otherwise last year's scratches could turn up in the new
    // puzzle.
    EXPECT_EQ(Repository->GetLevelSave(thisYear.get()), nullptr);
    EXPECT_FALSE(FileUtils::Exists(thisYear->SavePath()));
    EXPECT_FALSE(FileUtils::Exists(texture));
}

TEST_F(DailyPuzzleLevelTest, SingleDigitMonthsAndDaysArePadded) {
    Package.AddTerms("en", {{"_words/daily-20260305", "RAIN"}});
    // March 5 must become 20260305. Without the zeros the id would be 202635 and the term would
    // not be found.
    Scene->Clock().SetNow(DateTime(2026, 3, 5, 8, 0, 0));
    std::shared_ptr<Level> level = Repository->GetCurrentDailyPuzzleLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Id, "20260305");
}

}  // namespace
}  // namespace pw
