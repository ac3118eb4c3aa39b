/*
 * Checks how a level is built from its term tables, measured, saved, restored and cleaned up.
 * Words and letter sets are read by Initialize, NewProgress then adds the word saves, stars and
 * gauge, and ApplyLevelSave puts stored tile positions back onto the words. Many expectations
 * depend on that order, since forcing Initialize rebuilds the tiles and NewProgress resets the
 * gauge. Album and daily levels share the code but take their fill lengths, stars, coins and look
 * from different settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/content_data.h"
#include "core/level.h"
#include "core/level_save.h"
#include "core_test_fixture.h"
#include "platform/services/culture.h"
#include "platform/services/file_utils.h"
#include "support/log_capture.h"

namespace pw {
namespace {

class LevelTest : public CoreTest {};

// Keeps the order of level.Words, so comparing the result also checks the sorting.
std::vector<std::u32string> Values(const Level& level) {
    std::vector<std::u32string> values;
    for (const auto& word : level.Words)
        values.push_back(word.Value);
    return values;
}

TEST_F(LevelTest, CommonLevelIdAndTerms) {
    auto album = MakeAlbum("Animals", 12);
    // Level numbers start at 1 while the list starts at 0, so index 11 is level 12.
    const Level& level = *album->Levels[11];
    EXPECT_EQ(level.Id, "Animals-12");
    EXPECT_EQ(level.Number, 12);
    EXPECT_FALSE(level.IsDailyPuzzle);
    // The term is built from the level's id in lower case.
    EXPECT_EQ(LocalizationController::LevelTerm(LocalizationController::WordsFormat, level),
              "_words/animals-12");
    EXPECT_EQ(LocalizationController::LevelTerm(LocalizationController::LettersFormat, level),
              "_letters/animals-12");
}

TEST_F(LevelTest, DailyLevelRecordsToday) {
    auto level = Level::NewDailyPuzzleLevel("1225");
    EXPECT_TRUE(level->IsDailyPuzzle);
    // A daily level has no place in an album, so its number is 0 and its term uses "daily-" with
    // the given id.
    EXPECT_EQ(level->Number, 0);
    ASSERT_TRUE(level->Date.has_value());
    EXPECT_EQ(*level->Date, DateTime(2026, 12, 23));
    EXPECT_EQ(LocalizationController::LevelTerm(LocalizationController::WordsFormat, *level),
              "_words/daily-1225");
}

TEST_F(LevelTest, WordsAreTrimmedUpperCasedAndSortedByLength) {
    auto level = AnimalsLevel(2);  // " big dog ,, cat "
    ASSERT_EQ(level->Words.size(), 2u);
    // The empty piece between the commas is dropped, and CAT with 3 characters goes before BIG DOG
    // with 7, although it comes second in the source. The space inside BIG DOG counts and is kept.
    EXPECT_EQ(Values(*level), (std::vector<std::u32string>{U"CAT", U"BIG DOG"}));
    // Index is the position after sorting, not the one in the source text.
    EXPECT_EQ(level->Words[0].Index, 0);
    EXPECT_EQ(level->Words[1].Index, 1);
    // Each word keeps the letter set that came with it in the term tables.
    ASSERT_EQ(level->Words[0].KeyboardLetters.size(), 6u);
    ASSERT_EQ(level->Words[1].KeyboardLetters.size(), 7u);
    // The letter sets have to move together with their words. Were the words sorted alone, CAT
    // would get the tiles meant for BIG DOG.
    EXPECT_EQ(level->Words[0].KeyboardLetters[0].Value, U'T');
    EXPECT_EQ(level->Words[1].KeyboardLetters[0].Value, U'G');
    EXPECT_EQ(level->Words[1].KeyboardLetters[6].Index, 6);
    EXPECT_EQ(level->Words[1].KeyboardLetters[6].UIIndex, 6);
}

TEST_F(LevelTest, EqualLengthsSortAlphabeticallyUnderTheCulture) {
    // Ordinal order would put BIRNE before ÄPFEL; alphabetically Ä sorts with A.
    auto level = AnimalsLevel(5);
    EXPECT_EQ(Values(*level), (std::vector<std::u32string>{U"ÄPFEL", U"BIRNE"}));
    // P is the first tile of the set that belongs to ÄPFEL, so the set follows its word here as
    // well.
    EXPECT_EQ(level->Words[0].KeyboardLetters[0].Value, U'P');
}

TEST_F(LevelTest, InitializeRunsOnceUnlessForced) {
    auto level = AnimalsLevel(1);
    // The changed PutIndex serves as a marker: it survives when Initialize returns early and goes
    // back to -1 when the tiles are built anew.
    level->Words[0].KeyboardLetters[0].PutIndex = 2;
    level->Initialize(Settings, *Localization);
    EXPECT_EQ(level->Words[0].KeyboardLetters[0].PutIndex, 2);
    level->Initialize(Settings, *Localization, true);
    EXPECT_EQ(level->Words[0].KeyboardLetters[0].PutIndex, -1);
}

TEST_F(LevelTest, MissingTermsGiveAnEmptyLevelWithWarnings) {
    LogCapture log;
    auto album = MakeAlbum("Nowhere", 1);
    auto& level = *album->Levels[0];
    level.Initialize(Settings, *Localization);
    // A level without terms still counts as initialized, so callers must be ready for an empty
    // word list and a null selected word.
    EXPECT_TRUE(level.IsInitialized());
    EXPECT_TRUE(level.Words.empty());
    EXPECT_EQ(level.GetSelectedWord(), nullptr);
    EXPECT_TRUE(log.HasWarning("Could not find words for level Nowhere-1"));
    EXPECT_TRUE(log.HasWarning("Nowhere-1"));
}

TEST_F(LevelTest, FewerLetterSetsThanWordsRefusesTheWholeLevel) {
    LogCapture log;
    auto level = AnimalsLevel(4);  // words ONE,TWO with a single letter set
    EXPECT_TRUE(level->IsInitialized());
    // No partial level is made: ONE has a letter set but is dropped along with TWO. The level is
    // still marked as initialized, so only a forced call would build it again.
    EXPECT_TRUE(level->Words.empty());
    EXPECT_EQ(log.CountWarnings("Could not build the words of level Animals-4"), 1);
}

TEST_F(LevelTest, FillLengthAndStarsFollowTheKindOfLevel) {
    // Three different values, so a length taken from the wrong setting shows up.
    Settings.TutorialLevelFillLength = 0.8f;
    Settings.CommonLevelFillLength = 0.5f;
    Settings.DailyPuzzleFillLength = 0.7f;
    auto tutorial = MakeAlbum("Tutorial", 2, true);
    tutorial->Levels[0]->Initialize(Settings, *Localization);
    tutorial->Levels[1]->Initialize(Settings, *Localization);
    auto daily = Level::NewDailyPuzzleLevel("1225");
    daily->Initialize(Settings, *Localization);
    // Just the first level of the tutorial album gets the tutorial length; the second is treated
    // like a common level. The first still uses the common star positions.
    EXPECT_FLOAT_EQ(tutorial->Levels[0]->FillLength, 0.8f);
    EXPECT_EQ(tutorial->Levels[0]->StarPositions(), Settings.CommonLevelStarPositions);
    EXPECT_FLOAT_EQ(tutorial->Levels[1]->FillLength, 0.5f);
    EXPECT_FLOAT_EQ(daily->FillLength, 0.7f);
    EXPECT_EQ(daily->StarPositions(), Settings.DailyPuzzleLevelStarPositions);
    EXPECT_EQ(Values(*daily), std::vector<std::u32string>{U"TREE"});
}

TEST_F(LevelTest, TutorialAndCompletion) {
    auto tutorial = MakeAlbum("Tutorial", 2, true);
    auto animals = MakeAlbum("Animals", 5);
    EXPECT_TRUE(tutorial->Levels[0]->IsTutorial());
    EXPECT_FALSE(tutorial->Levels[1]->IsTutorial());
    EXPECT_FALSE(animals->Levels[0]->IsTutorial());
    EXPECT_FALSE(Level::NewDailyPuzzleLevel("1225")->IsTutorial());

    const Level& third = *animals->Levels[2];
    // An album level is completed once LevelsCompleted reaches its number: for level 3, a count of
    // 2 is too few, while 3 and 5 are enough.
    animals->Progress.LevelsCompleted = 2;
    EXPECT_FALSE(third.IsCompleted());
    animals->Progress.LevelsCompleted = 3;
    EXPECT_TRUE(third.IsCompleted());
    animals->Progress.LevelsCompleted = 5;
    EXPECT_TRUE(third.IsCompleted());

    auto daily = Level::NewDailyPuzzleLevel("1225");
    EXPECT_FALSE(daily->IsCompleted());
    // A daily level has no album count to compare with, so its own flag decides.
    daily->IsDailyPuzzleCompleted = true;
    EXPECT_TRUE(daily->IsCompleted());
}

TEST_F(LevelTest, NewProgressStartsWithAFullGauge) {
    auto level = AnimalsLevel(2);
    level->NewProgress();
    ASSERT_NE(level->Progress, nullptr);
    ASSERT_EQ(level->Progress->WordSaves.size(), 2u);
    EXPECT_EQ(level->Progress->WordSaves[1].Word, "BIG DOG");
    EXPECT_EQ(level->Progress->WordSaves[1].WordIndex, 1);
    EXPECT_EQ(level->Progress->RemainingStars, 3);
    // ScratchMinFill is the cover at which the current gauge reads empty. Cover starts at 1, so
    // the first gauge runs from 1 down to 0.5 here.
    EXPECT_FLOAT_EQ(level->Progress->ScratchMinFill, 0.5f);
    // The result points into WordSaves, so it must not be kept after Progress is replaced. An
    // unknown index gives null.
    EXPECT_EQ(level->GetWordSave(1), &level->Progress->WordSaves[1]);
    EXPECT_EQ(level->GetWordSave(7), nullptr);
}

// scratch is the share of the picture still covered, minFill the cover at which the gauge is
// empty, and gauge the expected reading from 0 to 1.
struct GaugeCase {
    float fillLength;
    float minFill;
    float scratch;
    float gauge;
};

class GaugeTest : public CoreTest, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeTest, MapsCoverToTheGauge) {
    const GaugeCase& c = GetParam();
    // The length is set before Initialize because that is where the level takes it from the
    // settings. ScratchMinFill is overwritten after NewProgress for the same kind of reason, as
    // NewProgress sets it.
    Settings.DailyPuzzleFillLength = c.fillLength;
    auto level = Level::NewDailyPuzzleLevel("1225");
    level->Initialize(Settings, *Localization);
    level->NewProgress();
    level->Progress->ScratchMinFill = c.minFill;
    EXPECT_NEAR(level->CalculateGaugeProgress(c.scratch), c.gauge, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GaugeTest,
    ::testing::Values(GaugeCase{0.5f, 0.5f, 1.0f, 1.0f},  // fresh, fully covered
                      GaugeCase{0.5f, 0.5f, 0.75f, 0.5f},
                      GaugeCase{0.5f, 0.5f, 0.5f, 0.0f},  // half uncovered: empty
                      GaugeCase{0.5f, 0.0f, 0.5f, 1.0f},  // last gauge, nothing left over
                      GaugeCase{0.5f, 0.0f, 0.25f, 0.5f},
                      GaugeCase{0.7f, 0.3f, 1.0f, 1.0f},  // daily: first gauge
                      GaugeCase{0.7f, 0.3f, 0.3f, 0.0f},
                      GaugeCase{0.7f, 0.0f, 0.3f, 0.3f},  // after the refill: the cover itself
                      GaugeCase{0.7f, 0.0f, 1.0f, 1.0f}));

// LastFill is what remains of 1 after taking off as many whole gauges as fit: two of 0.5 leave 0,
// one of 0.7 leaves 0.3 and two of 0.4 leave 0.2. The comparison is approximate because these
// fractions are not exact in floating point.
TEST_F(LevelTest, LastFillIsWhatWholeGaugesLeave) {
    for (auto [fill, last] :
         {std::pair{0.5f, 0.0f}, std::pair{0.7f, 0.3f}, std::pair{0.4f, 0.2f}}) {
        Settings.CommonLevelFillLength = fill;
        auto level = AnimalsLevel(1);
        // Forced, so that the level takes the length just set even if it has been initialized
        // before.
        level->Initialize(Settings, *Localization, true);
        EXPECT_NEAR(level->LastFill(), last, 1e-5f) << "fill length " << fill;
    }
}

TEST_F(LevelTest, EarnedCoinsDependOnTheKindOfLevel) {
    auto common = AnimalsLevel(1);
    auto daily = Level::NewDailyPuzzleLevel("1225");
    daily->Initialize(Settings, *Localization);
    common->NewProgress();
    daily->NewProgress();
    common->Progress->RemainingStars = 2;
    daily->Progress->RemainingStars = 2;
    // The same two stars bring 4 coins on a common level and 10 on a daily one, which is 2 and 5
    // coins a star. Without stars nothing is earned.
    EXPECT_EQ(common->CalculateEarnedCoins(Settings), 4);
    EXPECT_EQ(daily->CalculateEarnedCoins(Settings), 10);
    common->Progress->RemainingStars = 0;
    EXPECT_EQ(common->CalculateEarnedCoins(Settings), 0);
}

TEST_F(LevelTest, SelectionLookups) {
    auto level = AnimalsLevel(2);
    EXPECT_EQ(level->GetSelectedWord(), nullptr);
    EXPECT_EQ(level->GetFirstNotSelectedWord(), &level->Words[0]);
    level->Words[0].IsSelected = true;
    EXPECT_EQ(level->GetSelectedWord(), &level->Words[0]);
    EXPECT_EQ(level->GetFirstNotSelectedWord(), &level->Words[1]);
    // A word is found only if both text and index fit. Case is ignored, but the text is not
    // trimmed: "CAT " with its trailing space finds nothing.
    EXPECT_EQ(level->TryGetWord(U"big dog", 1), &level->Words[1]);
    EXPECT_EQ(level->TryGetWord(U"BIG DOG", 0), nullptr);
    EXPECT_EQ(level->TryGetWord(U"CAT ", 0), nullptr);
}

TEST_F(LevelTest, FirstWrongLetterIndex) {
    auto level = AnimalsLevel(2);
    // The result is a position in the word, not a tile index. Because 0 is also returned when
    // nothing is selected or nothing is wrong, a caller cannot tell those cases from a wrong first
    // letter by the result alone.
    EXPECT_EQ(level->GetFirstWrongLetterIndex(), 0);  // nothing selected
    Word& dog = level->Words[1];                      // BIG DOG, tiles G I B D O G Z
    dog.IsSelected = true;
    EXPECT_EQ(level->GetFirstWrongLetterIndex(), 0);  // nothing wrong
    dog.KeyboardLetters[2].PutIndex = 0;              // B on B
    dog.KeyboardLetters[6].PutIndex = 5;              // Z on O
    dog.KeyboardLetters[0].PutIndex = 2;              // G on G
    dog.KeyboardLetters[1].PutIndex = 4;              // I on D
    // Positions 4 and 5 are both wrong. The lower one wins, although the tile on 5 was placed
    // first.
    EXPECT_EQ(level->GetFirstWrongLetterIndex(), 4);
    // The correct B still stands on position 0 too, and the wrong D beside it is enough for the
    // position to count as wrong.
    dog.KeyboardLetters[3].PutIndex = 0;  // D on B, at the first position
    EXPECT_EQ(level->GetFirstWrongLetterIndex(), 0);
}

class ApplyLevelSaveTest : public LevelTest {
protected:
    // Level 2: word 0 CAT (tiles T C A X Q E), word 1 BIG DOG (tiles G I B D O G Z).
    std::unique_ptr<LevelSave> SaveFor(Level& level) {
        // A save made from the level already has matching word texts and indexes, so each test
        // changes just the part it is about.
        auto save = std::make_unique<LevelSave>(level);
        return save;
    }
};

TEST_F(ApplyLevelSaveTest, RestoresFixedAndRemovedTiles) {
    auto level = AnimalsLevel(2);
    auto save = SaveFor(*level);
    // An entry is {tile, position}: {1, 0} fixes the C on the first position and {3, -1} removes
    // the X.
    save->WordSaves[0].RevealedKeyboardLetters = {{1, 0}, {3, -1}};
    save->WordSaves[1].RevealedKeyboardLetters = {{5, 6}};
    // The level takes ownership and save is null afterwards, so the checks below read
    // level->Progress instead.
    level->ApplyLevelSave(std::move(save));
    const Word& cat = level->Words[0];
    EXPECT_EQ(cat.KeyboardLetters[1].PutIndex, 0);
    EXPECT_TRUE(cat.KeyboardLetters[1].HintUsed);
    EXPECT_TRUE(cat.KeyboardLetters[3].RemovedByHint());
    EXPECT_EQ(level->Words[1].KeyboardLetters[5].PutIndex, 6);
    // Entries that could be restored stay in the record, so the next save still contains them.
    EXPECT_EQ(level->Progress->WordSaves[0].RevealedKeyboardLetters.size(), 2u);
}

TEST_F(ApplyLevelSaveTest, DropsEntriesThatNoLongerFit) {
    auto level = AnimalsLevel(2);
    auto save = SaveFor(*level);
    save->WordSaves[0].RevealedKeyboardLetters = {
        {0, 0},   // T onto C: wrong letter
        {2, 3},   // past the word
        {9, -1},  // no such tile to remove
        {2, 1},   // A onto A: fits
        {1, -7},  // nonsense position
    };
    // Tile 2 appears twice. Its entry past the end of the word is dropped without blocking the
    // later one that fits.
    level->ApplyLevelSave(std::move(save));
    const Word& cat = level->Words[0];
    EXPECT_EQ(cat.KeyboardLetters[0].PutIndex, -1);
    EXPECT_FALSE(cat.KeyboardLetters[0].HintUsed);
    EXPECT_EQ(cat.KeyboardLetters[2].PutIndex, 1);
    const auto& kept = level->Progress->WordSaves[0].RevealedKeyboardLetters;
    // Rejected entries are also deleted from the progress, so they do not get into later saves.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Index, 2);
    EXPECT_EQ(kept[0].PutIndex, 1);
}

TEST_F(ApplyLevelSaveTest, RecordsOfChangedWordsStayUntouched) {
    auto level = AnimalsLevel(2);
    auto save = SaveFor(*level);
    // A record is applied only if its text and its index both match the word. Here the first has
    // the wrong text and the second the wrong index, although placing the B of BIG DOG on position
    // 0 would fit.
    save->WordSaves[0].Word = "COW";
    save->WordSaves[0].RevealedKeyboardLetters = {{0, 0}};
    save->WordSaves[1].WordIndex = 0;  // BIG DOG is word 1, not 0
    save->WordSaves[1].RevealedKeyboardLetters = {{2, 0}};
    level->ApplyLevelSave(std::move(save));
    for (const auto& word : level->Words) {
        for (const auto& tile : word.KeyboardLetters)
            EXPECT_EQ(tile.PutIndex, -1);
    }
    // The counts show that the records were skipped and not examined: {0, 0} would put a T onto
    // the C of CAT and would have been dropped.
    EXPECT_EQ(level->Progress->WordSaves[0].RevealedKeyboardLetters.size(), 1u);
    EXPECT_EQ(level->Progress->WordSaves[1].RevealedKeyboardLetters.size(), 1u);
}

TEST_F(ApplyLevelSaveTest, EarlierEntryDecidesWhereATileStands) {
    auto level = AnimalsLevel(2);
    auto save = SaveFor(*level);
    // Tile 0 of BIG DOG is a G: the earlier entry puts it on position 6, the later on 2.
    save->WordSaves[1].RevealedKeyboardLetters = {{0, 6}, {0, 2}};
    level->ApplyLevelSave(std::move(save));
    // Both positions hold a G in BIG DOG, so either entry would fit by itself and only their order
    // decides.
    EXPECT_EQ(level->Words[1].KeyboardLetters[0].PutIndex, 6);
}

TEST_F(ApplyLevelSaveTest, TwoTilesClaimingOnePositionKeepOnlyOne) {
    auto level = AnimalsLevel(2);
    auto save = SaveFor(*level);
    // Both G tiles (0 and 5) claim position 2; the word would be full yet unsolvable.
    save->WordSaves[1].RevealedKeyboardLetters = {{0, 2}, {5, 2}};
    level->ApplyLevelSave(std::move(save));
    const Word& dog = level->Words[1];
    // Unlike one tile with two entries, where the earlier one decides, two tiles on one position
    // leave the later entry standing. The losing tile is free again and its entry is deleted.
    EXPECT_EQ(dog.KeyboardLetters[0].PutIndex, -1);
    EXPECT_EQ(dog.KeyboardLetters[5].PutIndex, 2);
    // Position 0 is the next one to fill, so the player can go on with the word.
    EXPECT_EQ(dog.GetCurrentLetterIndex(), 0);
    EXPECT_EQ(level->Progress->WordSaves[1].RevealedKeyboardLetters.size(), 1u);
}

TEST_F(ApplyLevelSaveTest, AbsentSaveOnlyClearsProgress) {
    auto level = AnimalsLevel(2);
    // Progress is created first so that the null save has something to clear. Code that runs after
    // a null save must expect Progress to be null.
    level->NewProgress();
    level->ApplyLevelSave(nullptr);
    EXPECT_EQ(level->Progress, nullptr);
}

TEST_F(LevelTest, SavePathDependsOnTheLanguage) {
    auto level = AnimalsLevel(3);
    std::string english = level->SavePath();
    EXPECT_EQ(english, Paths::Combine(DataDir.Path(), "en-level-Animals-3.sav"));
    // An English file is on disk before the language changes, so its absence under the German path
    // proves that progress is kept apart by language. The path is worked out anew at each call,
    // and the same level object gives both.
    FileUtils::WriteFileAtomically(english, std::string_view("{}"));
    ASSERT_TRUE(Package.SetCurrentLanguageCode("de"));
    EXPECT_EQ(level->SavePath(), Paths::Combine(DataDir.Path(), "de-level-Animals-3.sav"));
    EXPECT_FALSE(FileUtils::Exists(level->SavePath()));
}

TEST_F(LevelTest, CleanupDeletesTheDocumentAndTheImage) {
    auto level = AnimalsLevel(3);
    level->NewProgress();
    FileUtils::WriteFileAtomically(level->SavePath(), std::string_view("{}"));
    // The image has a path of its own, which Progress supplies, so Cleanup has two files to
    // delete.
    FileUtils::WriteFileAtomically(level->Progress->TextureSavePath(), std::string_view("png"));
    level->Cleanup();
    EXPECT_FALSE(FileUtils::Exists(level->SavePath()));
    EXPECT_FALSE(FileUtils::Exists(level->Progress->TextureSavePath()));
    // The in-memory state stays.
    EXPECT_NE(level->Progress, nullptr);
    EXPECT_EQ(level->Words.size(), 1u);
}

TEST_F(LevelTest, CleanupWithoutFilesIsQuiet) {
    LogCapture log;
    auto level = AnimalsLevel(3);
    // The first call runs before NewProgress, the second with progress but no files on disk.
    // Neither may warn, as having nothing to delete is normal.
    level->Cleanup();
    level->NewProgress();
    level->Cleanup();
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(LevelTest, BackgroundComesFromTheAlbumOrTheDailyLook) {
    // The two looks differ in sprite and colour, so a level that read the wrong source would fail.
    // An album level answers from its album's Info and ignores the daily values in content.
    ContentData content;
    content.DailyPuzzleBackgroundSprite = "images/daily.png";
    content.DailyPuzzleBackgroundSpriteColor = Color(0.5f, 0.5f, 0.5f);
    auto album = MakeAlbum("Animals", 1);
    album->Info.BackgroundSprite = "images/animals.png";
    album->Info.BackgroundSpriteColor = Color(1.0f, 0.0f, 0.0f);
    auto daily = Level::NewDailyPuzzleLevel("1225");
    EXPECT_EQ(album->Levels[0]->BackgroundSprite(content), "images/animals.png");
    EXPECT_EQ(album->Levels[0]->BackgroundSpriteColor(content), Color(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(daily->BackgroundSprite(content), "images/daily.png");
    EXPECT_EQ(daily->BackgroundSpriteColor(content), Color(0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace pw
