/*
 * Plays the game from the outside: taps, hints, refills, pauses and relaunches go in through the
 * harness and the game controller, and the effects are read back from the save, the statistics,
 * the analytics calls, the sounds and the files. The data folder outlives a launch, so a second
 * launch in the same test sees what the first one stored. A typical test puts an album level in
 * play, solves it word by word, waits out the delay before the completed screen and moves on to
 * the next level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/album.h"
#include "core/game_controller.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/level_save.h"
#include "core/word.h"
#include "features/daily_puzzle_controller.h"
#include "features/tutorial_controller.h"
#include "platform/engine/clock.h"
#include "platform/render/input_events.h"
#include "platform/services/file_utils.h"
#include "support/controller_harness.h"
#include "support/fake_disk.h"
#include "support/game_state.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

// The controllers booted over the small fixture catalogue: Tutorial (CAT), Animals
// (1: DOG, OWL, ICE CREAM; 2: BEE; 3: ANT; 4: ELK; 5: YAK), Fruits for 200 coins,
// Secret (never released), Ghost (a level without word lists). A new player has
// 100 coins and one free reveal-letter hint; gifts of 50 at 3 and 100 every 5 more.
class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }

    // Starts the game, or restarts it as a new run over the same data folder. The counters go back
    // to zero and the handlers are attached again, because the events belong to the new
    // controller.
    void Launch() {
        // The old harness is destroyed before the new one is built. Assigning directly would build
        // the second set of controllers while the first still lived, and some of them are reached
        // through a single static instance.
        Harness.reset();
        Harness =
            std::make_unique<ControllerHarness>(Data.Path(), ControllerHarness::FixtureAssets());
        Harness->Boot();
        Completions = 0;
        Finishes = 0;
        Game().OnLevelCompleted += [this] { ++Completions; };
        Game().OnLevelFinished += [this] { ++Finishes; };
    }

    GameController& Game() { return Harness->Game(); }

    std::shared_ptr<Album> AlbumById(const std::string& id) {
        for (auto& album : Game().Albums()) {
            if (album->Id() == id) return album;
        }
        return nullptr;
    }

    // Plays the album's next level, making it the current album first.
    Level& PlayAlbum(const std::string& id) {
        Game().RestoreCurrentAlbum(AlbumById(id));
        Game().PlayNextLevel();
        // The album must have a level to offer, since the pointer is dereferenced without a check.
        // The reference does not keep the level alive; a test that needs that holds the shared
        // pointer as well.
        return *Game().CurrentLevel();
    }

    // Compares whole call texts, so a different amount or level in the text counts as another
    // call.
    int CountCalls(const std::string& text) {
        const auto& calls = Harness->Analytics().Calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), text));
    }

    // Finishes the current level by taps and moves on as the completed screen's
    // next button does.
    void CompleteAndMoveOn() {
        Harness->SolveCurrentLevelByTaps();
        // Long enough for the completed screen, which comes after about one second.
        Harness->RunFor(1.1);
        Game().OnNextLevel();
    }

    // Members are destroyed in reverse order, so the harness goes before the log capture and the
    // data folder it works with.
    TempDir Data;
    LogCapture Log;
    std::unique_ptr<ControllerHarness> Harness;
    int Completions = 0;
    int Finishes = 0;
};

TEST_F(GameControllerTest, BootLoadsTheCatalogueAndANewPlayersEconomy) {
    std::vector<std::string> ids;
    for (auto& album : Game().Albums())
        ids.push_back(album->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"Tutorial", "Animals", "Fruits", "Secret", "Ghost"}));
    EXPECT_EQ(Game().GameSave().Coins, 100);
    EXPECT_EQ(Game().GameSave().RevealLetterHints, 1);
    EXPECT_EQ(Game().Statistics().LevelsCompleted, 0);
    // No album played yet: the first of the catalogue.
    EXPECT_EQ(Game().CurrentAlbum()->Id(), "Tutorial");
    // The fixture ships no photos bundle: a warning, and the game runs without photos.
    EXPECT_EQ(Game().PhotosBundle(), nullptr);
    EXPECT_EQ(Log.CountWarnings("Could not load asset bundle photos: "), 1);
    EXPECT_EQ(CountCalls("initialize"), 1);
    // The daily puzzle of 23 December comes from its month-and-day list.
    ASSERT_NE(Game().CurrentDailyPuzzleLevel(), nullptr);
    // The id is the month and the day, 12 and 23, without a year.
    EXPECT_EQ(Game().CurrentDailyPuzzleLevel()->Id, "1223");
}

TEST_F(GameControllerTest, AReleaseBuildLetsOnlyOneFingerPlay) {
    // The running game is removed before the build flag changes, so that the next launch is the
    // one that meets it. Multi-touch is switched on first to show that the launch itself switches
    // it off.
    Harness.reset();
    GameController::SetDebugBuild(false);
    InputEvents::Current().SetMultiTouchEnabled(true);
    Launch();
    EXPECT_FALSE(InputEvents::Current().MultiTouchEnabled());
    // The flag is static and would carry over into later tests, so it is set back here. The second
    // launch also shows that a debug build leaves multi-touch as it was.
    GameController::SetDebugBuild(true);
    InputEvents::Current().SetMultiTouchEnabled(true);
    Launch();
    EXPECT_TRUE(InputEvents::Current().MultiTouchEnabled());
}

TEST_F(GameControllerTest, PlayingALevelSelectsTheFirstWordAndReportsTheStartOnce) {
    Level& level = PlayAlbum("Animals");
    EXPECT_EQ(level.Id, "Animals-1");
    ASSERT_EQ(level.Words.size(), 3u);
    EXPECT_EQ(level.Words[0].Value, U"DOG");
    EXPECT_TRUE(level.Words[0].IsSelected);
    EXPECT_FALSE(level.Words[1].IsSelected || level.Words[2].IsSelected);
    EXPECT_EQ(AlbumById("Animals")->Progress.LastPlayedAt, Clock::Now());
    EXPECT_EQ(Game().CurrentAlbum(), AlbumById("Animals"));
    ASSERT_NE(level.Progress, nullptr);
    EXPECT_EQ(level.Progress->RemainingStars, 3);

    Game().PlayLevel(Game().CurrentLevel());  // resuming in the same run
    EXPECT_EQ(CountCalls("design puzzle_start:en:common:levelAnimals-1 1"), 1);
}

TEST_F(GameControllerTest, ASolvedWordFreezesAndTheFirstUnsolvedWordInListOrderFollows) {
    Level& level = PlayAlbum("Animals");
    Word& iceCream = level.Words[2];
    Harness->TapBoard(iceCream, 0);  // selects the last word
    ASSERT_TRUE(iceCream.IsSelected);
    Harness->TypeSelectedWord();
    EXPECT_TRUE(iceCream.IsSolved());
    EXPECT_FALSE(iceCream.IsSelected);
    for (const KeyboardLetter& tile : iceCream.KeyboardLetters) {
        // A solved word no longer needs its tiles: those placed by hand are free again, with a
        // PutIndex below zero, while the word stays solved. A tile used by a hint may keep its
        // place.
        EXPECT_TRUE(tile.PutIndex < 0 || tile.HintUsed);
    }
    EXPECT_TRUE(level.Words[0].IsSelected);  // DOG, not the word after ICE CREAM
    EXPECT_FALSE(level.Words[1].IsSelected);
    EXPECT_EQ(Completions, 0);
}

TEST_F(GameControllerTest, AFullWrongWordKeepsItsTilesUntilOneIsSentBack) {
    Level& level = PlayAlbum("Animals");
    Word& dog = level.Words[0];
    ASSERT_TRUE(Harness->TypeWrongSelectedWord());
    EXPECT_FALSE(dog.CanPutLetters());
    EXPECT_FALSE(dog.IsSolved());
    EXPECT_TRUE(dog.IsSelected);
    // The surplus tile cannot go anywhere while the word is full.
    KeyboardLetter* spare = nullptr;
    // The word has more tiles than its three cells, so at least one is left over when it is full.
    for (KeyboardLetter& tile : dog.KeyboardLetters) {
        if (tile.PutIndex < 0) spare = &tile;
    }
    ASSERT_NE(spare, nullptr);
    Game().OnKeyboardLetterClick(*spare);
    EXPECT_EQ(spare->PutIndex, -1);

    // Sending the tiles back frees the word to be typed right.
    for (int position = 0; position < 3; ++position)
        Harness->TapBoard(dog, position);
    // With all three tiles sent back, the next letter goes into the first cell again.
    EXPECT_EQ(dog.GetCurrentLetterIndex(), 0);
    Harness->TypeSelectedWord();
    EXPECT_TRUE(dog.IsSolved());
}

TEST_F(GameControllerTest, BoardTapsReturnHandPlacedTilesAndMoveTheSelection) {
    Level& level = PlayAlbum("Animals");
    Word& dog = level.Words[0];
    Word& owl = level.Words[1];
    Game().OnKeyboardLetterClick(*Harness->FreeTile(U'D'));
    Game().OnKeyboardLetterClick(*Harness->FreeTile(U'O'));
    Harness->TapBoard(dog, 2);  // an empty cell of the selected word
    // D and O fill cells 0 and 1. Tapping the empty cell 2 changes nothing, so the next letter
    // still goes there.
    EXPECT_EQ(dog.GetCurrentLetterIndex(), 2);
    Harness->TapBoard(dog, 0);  // the D goes back
    // The index is that of the first empty cell, not the number of letters placed: the O is still
    // in cell 1, yet the next letter goes into cell 0.
    EXPECT_EQ(dog.GetCurrentLetterIndex(), 0);

    // A tile fixed by a hint stays where it is.
    Game().UseHint(HintType::RevealLetter);
    auto fixed =
        std::find_if(dog.KeyboardLetters.begin(), dog.KeyboardLetters.end(),
                     [](const KeyboardLetter& t) { return t.HintUsed && t.PutIndex >= 0; });
    ASSERT_NE(fixed, dog.KeyboardLetters.end());
    int fixedAt = fixed->PutIndex;
    Harness->TapBoard(dog, fixedAt);
    EXPECT_EQ(fixed->PutIndex, fixedAt);

    // Another word: it is selected and this word's hand-placed tiles go back.
    if (KeyboardLetter* free =
            Harness->FreeTile(dog.Value[static_cast<std::size_t>(dog.GetCurrentLetterIndex())])) {
        // Puts one more tile down by hand if a fitting one is free, so that the switch to OWL has
        // a loose tile to send back.
        Game().OnKeyboardLetterClick(*free);
    }
    Harness->TapBoard(owl, 1);
    EXPECT_TRUE(owl.IsSelected);
    EXPECT_FALSE(dog.IsSelected);
    for (const KeyboardLetter& tile : dog.KeyboardLetters)
        EXPECT_TRUE(tile.PutIndex < 0 || tile.HintUsed);
}

TEST_F(GameControllerTest, SolvingTheLastWordBooksTheLevelOnceAndIgnoresEverythingAfter) {
    Level& first = PlayAlbum("Animals");
    // Keeps the level alive and comparable. Completing it makes Animals-2 the current level, while
    // `first` is still read further down.
    std::shared_ptr<Level> completed = Game().CurrentLevel();
    Harness->Pause();  // a save on disk that completion must remove
    Harness->Resume();
    ASSERT_TRUE(FileUtils::Exists(first.SavePath()));
    // Start, pause and resume may have reported calls of their own. Clearing them lets the
    // comparison below name the complete list that the completion produces.
    Harness->Analytics().Calls.clear();

    Harness->SolveCurrentLevelByTaps();
    EXPECT_EQ(Completions, 1);
    EXPECT_TRUE(Game().IsLevelJustCompleted());
    EXPECT_EQ(Game().GameSave().Coins, 106);  // 3 stars x 2 coins
    EXPECT_EQ(Game().Statistics().LevelsCompleted, 1);
    EXPECT_EQ(Game().Statistics().CommonLevelsCompleted, 1);
    EXPECT_EQ(AlbumById("Animals")->Progress.LevelsCompleted, 1);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_FALSE(FileUtils::Exists(first.SavePath()));
    ASSERT_TRUE(Game().CompletedLevelInfo().has_value());
    const CompletedLevelInfo& info = *Game().CompletedLevelInfo();
    EXPECT_EQ(info.CompletedLevel, completed);
    EXPECT_EQ(info.OriginalBalance, 100);
    EXPECT_EQ(info.EarnedCoins, 6);
    ASSERT_NE(info.NextLevel, nullptr);
    EXPECT_EQ(info.NextLevel->Id, "Animals-2");
    // The next level is already current while the completed screen is still to come, and
    // IsLevelJustCompleted marks the time in between.
    EXPECT_EQ(Game().CurrentLevel(), info.NextLevel);
    EXPECT_EQ(Game().CurrentCommonLevel(), info.NextLevel);
    ASSERT_TRUE(info.RewardInfo.has_value());
    // One level of the three needed for the first gift.
    EXPECT_EQ(info.RewardInfo->Completed, 1);
    EXPECT_EQ(info.RewardInfo->Required, 3);
    // The order counts too: the end of the level, the income, the level count, and then the
    // balance with the income already in it.
    EXPECT_EQ(Harness->Analytics().Calls,
              (std::vector<std::string>{"design puzzle_end:en:common:levelAnimals-1 0",
                                        "resource source coins 6 reward levelcompleted",
                                        "dimension02 1", "design balance_after1:en 106"}));

    // Until the next level starts, taps, hints and refills are ignored.
    Word& dog = first.Words[0];
    // The tap goes to a word of the completed level, not of the new current one. A revealed word
    // would cost 40 coins and a refill 10, so a balance still at 106 shows that neither went
    // through.
    Harness->TapBoard(dog, 0);
    Game().UseHint(HintType::RevealWord);
    Game().OnRefillProgress();
    EXPECT_EQ(Game().GameSave().Coins, 106);
    EXPECT_EQ(Completions, 1);

    // The completed screen comes after the delay, with no star flight headless.
    Harness->RunFor(0.9);
    EXPECT_EQ(Finishes, 0);
    // The steps add up to 1.05 seconds, which places the delay between 0.9 and 1.05.
    Harness->RunFor(0.15);
    EXPECT_EQ(Finishes, 1);

    // Starts the level that is already current: the just-completed mark goes away and its first
    // word is selected.
    Game().OnNextLevel();
    EXPECT_EQ(Game().CurrentLevel()->Id, "Animals-2");
    EXPECT_FALSE(Game().IsLevelJustCompleted());
    EXPECT_TRUE(Game().CurrentLevel()->Words[0].IsSelected);
}

TEST_F(GameControllerTest, ALevelWithEveryStarLostEarnsNothing) {
    Level& level = PlayAlbum("Animals");
    // Coins are paid per remaining star, so none left means 0 x 2 = 0 coins.
    level.Progress->RemainingStars = 0;
    Harness->Analytics().Calls.clear();
    Harness->SolveCurrentLevelByTaps();
    EXPECT_EQ(Game().GameSave().Coins, 100);
    EXPECT_EQ(Game().CompletedLevelInfo()->EarnedCoins, 0);
    // An income of zero is not reported at all, rather than reported as 0.
    EXPECT_EQ(CountCalls("resource source coins 0 reward levelcompleted"), 0);
    Harness->RunFor(0.95);
    EXPECT_EQ(Finishes, 0);
    Harness->RunFor(0.1);
    EXPECT_EQ(Finishes, 1);
}

TEST_F(GameControllerTest, RevealWordOnTheLastWordCompletesTheLevel) {
    Level& level = PlayAlbum("Animals");
    Harness->TypeSelectedWord();  // DOG
    Harness->TypeSelectedWord();  // OWL
    ASSERT_TRUE(level.Words[2].IsSelected);
    std::vector<HintType> used;
    // The handler refers to a local list, which has to outlive the hint used below.
    Game().OnHintUsed += [&used](HintType type) { used.push_back(type); };
    Harness->Analytics().Calls.clear();

    Game().UseHint(HintType::RevealWord);
    EXPECT_TRUE(level.Words[2].IsSolved());
    EXPECT_EQ(used, (std::vector<HintType>{HintType::RevealWord}));
    EXPECT_EQ(Completions, 1);
    // The hint is paid for first and the level pays its three stars afterwards, leaving 66 coins.
    EXPECT_EQ(Game().GameSave().Coins, 100 - 40 + 6);
    EXPECT_EQ(Game().Statistics().HintsUsed, 1);
    const auto& calls = Harness->Analytics().Calls;
    // Fatal, because the lines below index the first three calls.
    ASSERT_GE(calls.size(), 3u);
    // The hint and its price are reported before the end of the level that the hint brings about.
    EXPECT_EQ(calls[0], "design bonus_usage:en:common:levelAnimals-1:revealword 0");
    EXPECT_EQ(calls[1], "resource sink coins 40 help revealword");
    EXPECT_EQ(calls[2], "design puzzle_end:en:common:levelAnimals-1 0");
}

TEST_F(GameControllerTest, EachPaidHintPlaysItsOwnSound) {
    PlayAlbum("Animals");
    Game().UseHint(HintType::RevealLetter);
    Game().UseHint(HintType::RemoveLetter);
    EXPECT_EQ(Harness->SoundsPlayed("RevealLetterHint"), 1);
    EXPECT_EQ(Harness->SoundsPlayed("RemoveLetterHint"), 1);
    Game().UseHint(HintType::RevealWord);
    EXPECT_EQ(Harness->SoundsPlayed("RevealWordHint"), 1);
    EXPECT_EQ(Harness->SoundsPlayed("GoodWord"), 0) << "the hint's sound stands for the word";
}

TEST_F(GameControllerTest, APaidHintWithTooFewCoinsChangesNothing) {
    Level& level = PlayAlbum("Animals");
    SetCoins(Game(), 5);
    Game().OnKeyboardLetterClick(*Harness->FreeTile(U'D'));
    int hintsUsed = 0;
    Game().OnHintUsed += [&hintsUsed](HintType) { ++hintsUsed; };
    Harness->Analytics().Calls.clear();

    // RevealLetter is left out on purpose: a new player has a free one, which would go through
    // without coins.
    for (HintType type : {HintType::RemoveLetter, HintType::RevealWord}) {
        // The answer is about having something to act on, not about the price. It is true here
        // with too few coins, and false for a level without words.
        EXPECT_TRUE(Game().CanUseHint(type));
        Game().UseHint(type);
    }
    EXPECT_EQ(Game().GameSave().Coins, 5);
    EXPECT_EQ(hintsUsed, 0);
    EXPECT_EQ(Game().Statistics().HintsUsed, 0);
    EXPECT_TRUE(Harness->Analytics().Calls.empty());
    // The price is checked before the hint clears any tile, so a refused hint leaves the typing as
    // it was.
    EXPECT_EQ(level.Words[0].GetCurrentLetterIndex(), 1);  // the typed D is still there
    for (const KeyboardLetter& tile : level.Words[0].KeyboardLetters)
        EXPECT_FALSE(tile.HintUsed);
}

// A floor before the refill, the length of one gauge, and the floor expected afterwards. Taking
// 0.3 from 0.9 leaves 0.6. Taking 0.3 from 0.4 would leave 0.1, less than another gauge, and the
// floor goes to zero; 0.3 less 0.7 does not go negative either.
struct RefillCase {
    float minFill;
    float fillLength;
    float expected;
};

// The parameter comes from the interface class alone, because GameControllerTest already derives
// from the framework's Test and TestWithParam would bring in a second one.
class RefillTest : public GameControllerTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTest, LowersTheFloorByOneGaugeOrEndsTheRefills) {
    Level& level = PlayAlbum("Animals");
    // The gauge length belongs to the level and the floor to its progress, so both are set after
    // the level has started.
    level.FillLength = GetParam().fillLength;
    level.Progress->ScratchMinFill = GetParam().minFill;
    std::vector<std::optional<int>> balances;
    Game().OnCoinsChanged += [&balances](std::optional<int> coins) { balances.push_back(coins); };
    Harness->Analytics().Calls.clear();

    Game().OnRefillProgress();
    EXPECT_FLOAT_EQ(level.Progress->ScratchMinFill, GetParam().expected);
    // The price is 10 coins in each case, even where less than a full gauge was left to uncover.
    EXPECT_EQ(Game().GameSave().Coins, 90);
    // One refill raises the coin event once, with the new balance.
    EXPECT_EQ(balances, (std::vector<std::optional<int>>{90}));
    EXPECT_EQ(Harness->Analytics().Calls,
              (std::vector<std::string>{"resource sink coins 10 help refill"}));
    EXPECT_EQ(level.Progress->RemainingStars, 3);  // stars never come back
}

INSTANTIATE_TEST_SUITE_P(Floors, RefillTest,
                         ::testing::Values(RefillCase{0.5f, 0.5f, 0.0f},
                                           RefillCase{0.4f, 0.3f, 0.0f},
                                           RefillCase{0.9f, 0.3f, 0.6f},
                                           RefillCase{0.3f, 0.7f, 0.0f}));

TEST_F(GameControllerTest, ARefillNeedsCoinsAndSomethingLeftToUncover) {
    Level& level = PlayAlbum("Animals");
    // One coin short of the price of 10.
    SetCoins(Game(), 9);
    Game().OnRefillProgress();
    EXPECT_FLOAT_EQ(level.Progress->ScratchMinFill, 0.5f);
    EXPECT_EQ(Game().GameSave().Coins, 9);

    SetCoins(Game(), 50);
    // A floor of zero means that the whole photo can be uncovered already, so there is nothing to
    // sell even though the coins would suffice.
    level.Progress->ScratchMinFill = 0.0f;
    Game().OnRefillProgress();
    EXPECT_EQ(Game().GameSave().Coins, 50);
}

TEST_F(GameControllerTest, TheLevelGiftComesAtItsStage) {
    PlayAlbum("Animals");
    CompleteAndMoveOn();
    CompleteAndMoveOn();
    EXPECT_EQ(Game().GameSave().RewardsReceived, 0);
    // Taken after two levels, so that the difference below belongs to the third alone: 6 for its
    // stars and 50 for the gift.
    int before = Game().GameSave().Coins;
    Harness->SolveCurrentLevelByTaps();  // the 3rd album level
    EXPECT_EQ(Game().GameSave().RewardsReceived, 1);
    EXPECT_EQ(Game().GameSave().Coins, before + 6 + 50);
    // The gift is already paid by now; the info keeps saying so for the completed screen.
    EXPECT_TRUE(Game().CompletedLevelInfo()->RewardInfo->CanGetReward());
    EXPECT_EQ(CountCalls("resource source coins 50 reward levelgift"), 1);
    Harness->RunFor(1.1);
    Game().OnNextLevel();
    Harness->SolveCurrentLevelByTaps();  // the 4th: a new stage of 5
    // The count starts over after a gift, so the fourth level is 1 of 5 and the next gift comes
    // with the eighth.
    EXPECT_EQ(Game().CompletedLevelInfo()->RewardInfo->Completed, 1);
    EXPECT_EQ(Game().CompletedLevelInfo()->RewardInfo->Required, 5);
    EXPECT_EQ(Game().GameSave().RewardsReceived, 1);
}

TEST_F(GameControllerTest, TheLastLevelOfAnAlbumLeadsBackToTheMenu) {
    // The next level is the one after those completed, so four done puts the fifth and last in
    // play.
    AlbumById("Animals")->Progress.LevelsCompleted = 4;
    Level& last = PlayAlbum("Animals");
    EXPECT_EQ(last.Id, "Animals-5");
    Harness->SolveCurrentLevelByTaps();
    EXPECT_TRUE(AlbumById("Animals")->Completed());
    EXPECT_EQ(Game().CurrentLevel(), nullptr);
    EXPECT_EQ(Game().CompletedLevelInfo()->NextLevel, nullptr);
    Harness->RunFor(1.1);
    // There is no next level to start, and the call has to cope with that.
    Game().OnNextLevel();
    EXPECT_EQ(Game().CurrentLevel(), nullptr);
    Game().PlayNextLevel();  // a completed album offers nothing
    EXPECT_EQ(Game().CurrentLevel(), nullptr);
}

TEST_F(GameControllerTest, TheTutorialLevelIsFinishedByTheTutorialAndNeverSaved) {
    Game().PlayTutorial();
    ASSERT_TRUE(Game().CurrentLevel()->IsTutorial());
    // Read before the level is completed, as the current level may be another one or none
    // afterwards.
    std::string savePath = Game().CurrentLevel()->SavePath();
    Harness->Pause();
    Harness->Resume();
    EXPECT_FALSE(FileUtils::Exists(savePath));

    Harness->SolveCurrentLevelByTaps();
    EXPECT_EQ(Completions, 1);
    // The tutorial level counts towards the levels reached.
    EXPECT_TRUE(Game().HasReachedLevel(2));
    // About three times the usual delay, to show that the screen is held back and not merely late.
    Harness->RunFor(3.0);
    EXPECT_EQ(Finishes, 0);  // the tutorial explains the stars first
    // Stands in for the tutorial's last step. The usual delay of about one second runs from here.
    Game().FinishLevel();
    Harness->RunFor(1.05);
    EXPECT_EQ(Finishes, 1);
}

// The first two cases sit on either side of the price of 200. Secret stays closed however many
// coins there are, and Animals is open from the start, so the unlock answers false although the
// album is open.
struct UnlockCase {
    const char* album;
    int coins;
    bool unlocked;  // what the unlock answers
    bool open;      // whether the album is open afterwards
    int coinsAfter;
};

class UnlockTest : public GameControllerTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, PaysOnlyForAnAlbumItOpens) {
    // A locked album can be the current one; it has to be, since the unlock acts on the current
    // album.
    Game().RestoreCurrentAlbum(AlbumById(GetParam().album));
    SetCoins(Game(), GetParam().coins);
    Harness->Analytics().Calls.clear();
    EXPECT_EQ(Game().TryUnlockCurrentAlbum(), GetParam().unlocked);
    EXPECT_EQ(Game().CurrentAlbum()->Unlocked(), GetParam().open);
    EXPECT_EQ(Game().GameSave().Coins, GetParam().coinsAfter);
    // The report goes with a successful unlock, not with the attempt.
    EXPECT_EQ(CountCalls(std::string("design album_unlocked:") + GetParam().album + " 1"),
              GetParam().unlocked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Albums, UnlockTest,
                         ::testing::Values(UnlockCase{"Fruits", 200, true, true, 0},
                                           UnlockCase{"Fruits", 199, false, false, 199},
                                           UnlockCase{"Secret", 500, false, false, 500},
                                           UnlockCase{"Animals", 500, false, true, 500}));

TEST_F(GameControllerTest, ALevelWithoutWordsNeverBreaksATapHintOrRefill) {
    Level& level = PlayAlbum("Ghost");
    EXPECT_TRUE(level.Words.empty());
    EXPECT_TRUE(Log.HasWarning("Could not find words for level Ghost-1"));
    // With no words there is nothing to select, so the code behind taps and hints has to manage
    // without a selected word.
    EXPECT_EQ(Harness->SelectedWord(), nullptr);
    for (HintType type : {HintType::RevealLetter, HintType::RemoveLetter, HintType::RevealWord,
                          HintType::Shuffle}) {
        EXPECT_FALSE(Game().CanUseHint(type));
        Game().UseHint(type);
    }
    EXPECT_EQ(Game().GameSave().Coins, 100);
    // The free hint is kept too, not just the coins.
    EXPECT_EQ(Game().GameSave().RevealLetterHints, 1);
    Game().OnRefillProgress();  // the photo can still be uncovered
    EXPECT_EQ(Game().GameSave().Coins, 90);
    EXPECT_EQ(Completions, 0);
}

TEST_F(GameControllerTest, RewardsFromVideosAndTheWheel) {
    std::vector<std::optional<int>> balances;
    Game().OnCoinsChanged += [&balances](std::optional<int> coins) { balances.push_back(coins); };
    Game().OnVideoWatched();
    Game().OnFortuneWheelReward(Reward{RewardType::Coins, 20});
    Game().OnFortuneWheelReward(Reward{RewardType::RevealWordHints, 2});
    EXPECT_EQ(Game().GameSave().Coins, 170);
    // Three rewards but two events: the first two change the balance, 100 + 50 + 20, while the
    // hints leave the coins alone.
    EXPECT_EQ(balances, (std::vector<std::optional<int>>{150, 170}));
    EXPECT_EQ(Game().GameSave().RevealWordHints, 2);
    // The statistic grows by the number of hints won, not by one per win.
    EXPECT_EQ(Game().Statistics().RevealWordHintsCollected, 2);
    EXPECT_EQ(CountCalls("resource source coins 50 reward videoad"), 1);
    EXPECT_EQ(CountCalls("resource source coins 20 reward fortunewheel"), 1);
    EXPECT_EQ(CountCalls("resource source revealword 2 reward fortunewheel"), 1);
}

TEST_F(GameControllerTest, APauseWritesEverythingAndTheNextLaunchResumes) {
    Level& level = PlayAlbum("Animals");
    Harness->TypeSelectedWord();             // DOG, by hand: not kept
    Game().UseHint(HintType::RevealLetter);  // one fixed tile of OWL: kept
    const Word& owl = level.Words[1];
    auto fixed = std::find_if(owl.KeyboardLetters.begin(), owl.KeyboardLetters.end(),
                              [](const KeyboardLetter& t) { return t.HintUsed; });
    ASSERT_NE(fixed, owl.KeyboardLetters.end());
    // Copied as plain numbers because the relaunch destroys this level, and with it `level`, `owl`
    // and `fixed`. The tile's index finds the same tile again in the new run.
    int tile = fixed->Index;
    int position = fixed->PutIndex;
    // 0.25, 7 and 321 differ from what a new game starts with, so a value that was not stored
    // cannot pass for one that was.
    level.Progress->ScratchMinFill = 0.25f;
    EditStatistics(Game(), [](Statistics& statistics) { statistics.HintsUsed = 7; });
    SetCoins(Game(), 321);
    Harness->Pause();
    // A pause also sends out the analytics gathered so far, once.
    EXPECT_EQ(Harness->Analytics().Flushes, 1);
    Harness->Resume();  // resuming writes nothing more
    EXPECT_EQ(Harness->Analytics().Flushes, 1);

    Launch();
    EXPECT_EQ(Game().GameSave().Coins, 321);
    EXPECT_EQ(Game().GameSave().RevealLetterHints, 0);
    EXPECT_EQ(Game().Statistics().HintsUsed, 7);
    EXPECT_EQ(Game().CurrentAlbum(), AlbumById("Animals"));  // the album played last
    Game().PlayNextLevel();
    Level& resumed = *Game().CurrentLevel();
    EXPECT_EQ(resumed.Id, "Animals-1");
    EXPECT_FLOAT_EQ(resumed.Progress->ScratchMinFill, 0.25f);
    // DOG was solved by hand and is open again. That makes it the first unsolved word, hence
    // selected, while the hint's tile in OWL has survived.
    EXPECT_FALSE(resumed.Words[0].IsSolved());
    EXPECT_TRUE(resumed.Words[0].IsSelected);
    const KeyboardLetter& restored =
        resumed.Words[1].KeyboardLetters[static_cast<std::size_t>(tile)];
    EXPECT_TRUE(restored.HintUsed);
    EXPECT_EQ(restored.PutIndex, position);
    // The new run has its own list of calls, and a resumed level does not report a second start.
    EXPECT_EQ(CountCalls("design puzzle_start:en:common:levelAnimals-1 1"), 0);
}

TEST_F(GameControllerTest, APauseDuringLoadingLeavesTheStoredStateAlone) {
    SetCoins(Game(), 777);
    Harness->Pause();
    // Done by hand rather than through Launch, which would run the boot to its end and leave no
    // moment to pause in between.
    Harness.reset();
    Harness = std::make_unique<ControllerHarness>(Data.Path(), ControllerHarness::FixtureAssets());
    Harness->StartBoot();
    ASSERT_FALSE(Game().IsInitialized());
    Harness->Pause();  // the stored coins must not become the unloaded default
    Harness->Resume();
    Harness->FinishBoot();
    EXPECT_EQ(Game().GameSave().Coins, 777);
    // The 777 above could still come from what that run had in memory. Another run reads the disk
    // once more and shows that the early pause did not overwrite it.
    Harness.reset();
    Harness = std::make_unique<ControllerHarness>(Data.Path(), ControllerHarness::FixtureAssets());
    Harness->BootControllers();
    EXPECT_EQ(Game().GameSave().Coins, 777);
}

TEST_F(GameControllerTest, LeavingAnAlbumLevelForAnotherAlbumSavesIt) {
    // Enough for the 200 coins Fruits costs.
    SetCoins(Game(), 300);
    Game().RestoreCurrentAlbum(AlbumById("Fruits"));
    ASSERT_TRUE(Game().TryUnlockCurrentAlbum());
    Level& animals = PlayAlbum("Animals");
    std::string path = animals.SavePath();
    Harness->TypeSelectedWord();  // a solved word: kept only by a save of the level
    // Solving a word does not write the level by itself; that comes when the level is left or the
    // game pauses.
    EXPECT_FALSE(FileUtils::Exists(path));
    Game().RestoreCurrentAlbum(AlbumById("Fruits"));
    Game().PlayNextLevel();
    EXPECT_EQ(Game().CurrentLevel()->Id, "Fruits-1");
    EXPECT_TRUE(FileUtils::Exists(path));
    // Back in the first album, the level in memory is current: nothing is reloaded.
    PlayAlbum("Animals");
    // Compares addresses, not ids: it has to be the same object, which also means that the
    // reference taken earlier is still good.
    EXPECT_EQ(Game().CurrentLevel().get(), &animals);
}

TEST_F(GameControllerTest, TheCurrentAlbumAtLoadIsTheOneMostRecentlyPlayed) {
    PlayAlbum("Animals");
    // Moves time on between the two albums, so that Fruits gets the later LastPlayedAt and the
    // order is not a tie.
    Harness->RunFor(1.0);
    SetCoins(Game(), 300);
    Game().RestoreCurrentAlbum(AlbumById("Fruits"));
    Game().TryUnlockCurrentAlbum();
    Game().PlayNextLevel();
    auto recent = Game().GetRecentlyPlayedAlbums(1);
    // The catalogue has five albums; those not played yet are left out.
    ASSERT_EQ(recent.size(), 2u);  // the count is the caller's to apply
    // Most recent first, which is also the order that decides the current album at the next load.
    EXPECT_EQ(recent[0]->Id(), "Fruits");
    EXPECT_EQ(recent[1]->Id(), "Animals");
    Harness->Pause();
    Launch();
    EXPECT_EQ(Game().CurrentAlbum()->Id(), "Fruits");
}

TEST_F(GameControllerTest, SoundsFollowTheTaps) {
    Level& level = PlayAlbum("Animals");
    ASSERT_TRUE(Harness->TypeWrongSelectedWord());  // three taps, the last fills it wrong
    // The tap that fills the word plays the letter sound as well as the wrong-word sound.
    EXPECT_EQ(Harness->SoundsPlayed("EnterLetter"), 3);
    EXPECT_EQ(Harness->SoundsPlayed("WrongWord"), 1);
    Harness->TapBoard(level.Words[0], 2);  // the last tile back, then the same again
    EXPECT_EQ(Harness->SoundsPlayed("RemoveLetter"), 1);
    KeyboardLetter* again = nullptr;
    for (KeyboardLetter& tile : level.Words[0].KeyboardLetters) {
        // G is the right letter for the last cell. Passing it over makes sure the refilled word is
        // still wrong, so the sound expected is that of a wrong word.
        if (tile.PutIndex < 0 && !tile.HintUsed && tile.Value != U'G') again = &tile;
    }
    ASSERT_NE(again, nullptr);
    Game().OnKeyboardLetterClick(*again);
    EXPECT_EQ(Harness->SoundsPlayed("WrongWord"), 2);  // once per filling tap

    Harness->TapBoard(level.Words[1], 0);  // OWL
    // Selecting another word has a sound of its own, different from sending a tile back.
    EXPECT_EQ(Harness->SoundsPlayed("CommonTap"), 1);
    Harness->TypeSelectedWord();
    EXPECT_EQ(Harness->SoundsPlayed("GoodWord"), 1);
    Game().UseHint(HintType::RevealWord);  // no good-word sound for a revealed word
    // Still the one from OWL.
    EXPECT_EQ(Harness->SoundsPlayed("GoodWord"), 1);
}

TEST_F(GameControllerTest, InterstitialsAreAskedForFromTheFourthAlbumLevelOn) {
    Harness->AcceptTerms();
    Harness->RunFrames(2);  // the ads controller asks for an interstitial
    FakeInterstitialAd* interstitial = Harness->Ads().LastInterstitial();
    ASSERT_NE(interstitial, nullptr);
    // The ad has to be loaded before any level is completed. Otherwise the absence of a show after
    // three levels would prove nothing about the rule.
    interstitial->RaiseLoaded();
    Harness->RunFrames(2);

    PlayAlbum("Animals");
    CompleteAndMoveOn();
    CompleteAndMoveOn();
    CompleteAndMoveOn();  // 3 completed: none yet, although one is loaded
    EXPECT_EQ(Game().Statistics().CommonLevelsCompleted, 3);
    EXPECT_EQ(interstitial->Shows, 0);
    CompleteAndMoveOn();  // the 4th
    // The count of completed album levels decides, so the same call that showed nothing three
    // times now shows the ad.
    EXPECT_EQ(interstitial->Shows, 1);
    EXPECT_EQ(Game().CurrentLevel()->Id, "Animals-5");  // play goes on at once
}

TEST_F(GameControllerTest, ARewardedVideoPaysThroughTheAdsController) {
    Harness->AcceptTerms();
    Harness->RunFrames(2);
    // The ad reports through callbacks, loaded and then rewarded, and the frames that follow give
    // the controller the chance to pay.
    Harness->Ads().Rewarded.RaiseLoaded();
    Harness->Ads().Rewarded.RaiseRewarded();
    Harness->RunFrames(2);
    EXPECT_EQ(Game().GameSave().Coins, 150);
    EXPECT_EQ(CountCalls("resource source coins 50 reward videoad"), 1);
}

TEST_F(GameControllerTest, TheDailyPuzzleOfTheDayAndItsReturnToTheAlbumLevel) {
    Game().PlayDailyPuzzle();  // not reached yet (3rd level in the fixture)
    EXPECT_EQ(Game().CurrentLevel(), nullptr);
    PlayAlbum("Animals");
    CompleteAndMoveOn();
    CompleteAndMoveOn();
    // Held for the comparisons below: the daily puzzle takes over as current level, and this very
    // object has to come back.
    std::shared_ptr<Level> album = Game().CurrentLevel();
    ASSERT_EQ(album->Id, "Animals-3");
    DailyPuzzleController* daily = DailyPuzzleController::Instance();
    ASSERT_EQ(daily->GetAvailability(), Availability::Available);

    Game().PlayDailyPuzzle();
    std::shared_ptr<Level> level = Game().CurrentLevel();
    ASSERT_TRUE(level->IsDailyPuzzle);
    EXPECT_EQ(level, Game().CurrentDailyPuzzleLevel());  // today's, as loaded
    EXPECT_EQ(level->Id, "1223");
    // Starting the puzzle is enough for the day to count as played; it does not have to be solved.
    EXPECT_TRUE(daily->HasPlayedToday());
    // The first daily puzzle selects its last word for the tutorial's tip.
    EXPECT_TRUE(level->Words.back().IsSelected);
    int coins = Game().GameSave().Coins;
    Harness->SolveCurrentLevelByTaps();
    EXPECT_TRUE(level->IsDailyPuzzleCompleted);
    // Two stars at 5 coins each.
    EXPECT_EQ(Game().GameSave().Coins, coins + 2 * 5);
    EXPECT_EQ(Game().Statistics().DailyPuzzlesCompleted, 1);
    // A daily puzzle adds to its own statistic and not to the album levels. It does not advance
    // the level gift either, hence no reward info below.
    EXPECT_EQ(Game().Statistics().CommonLevelsCompleted, 2);
    EXPECT_EQ(Game().CompletedLevelInfo()->RewardInfo, std::nullopt);
    EXPECT_EQ(Game().CurrentLevel(), album);
    EXPECT_EQ(CountCalls("design puzzle_end:en:daily:level1223 0"), 1);
    EXPECT_EQ(daily->GetAvailability(), Availability::NotReadyYet);
    Harness->RunFor(1.1);
    Game().OnNextLevel();  // after a daily level: the menu, the album level kept
    EXPECT_EQ(Game().CurrentLevel(), album);
    Game().PlayDailyPuzzle();
    // Today's puzzle is done, so the request is ignored and the current level stays.
    EXPECT_EQ(Game().CurrentLevel(), album);
    // Its files went with the completion and a pause does not write them again.
    Harness->Pause();
    Harness->Resume();
    EXPECT_FALSE(FileUtils::Exists(level->SavePath()));
    EXPECT_TRUE(FileUtils::Exists(album->SavePath()));

    // The next day brings the next day's puzzle, from its full-date list.
    Harness->Clock().SetNow(DateTime(2026, 12, 24, 9, 0, 0));
    Game().PlayDailyPuzzle();
    ASSERT_TRUE(Game().CurrentLevel()->IsDailyPuzzle);
    // An id with the year in front, unlike 1223 the day before, tells which kind of list the
    // puzzle came from.
    EXPECT_EQ(Game().CurrentLevel()->Id, "20261224");
}

TEST_F(GameControllerTest, TheTutorialLessonRunsOverTheTutorialLevel) {
    Game().PlayTutorial();
    TutorialController* tutorial = TutorialController::Instance();
    EXPECT_EQ(tutorial->CurrentStage(), TutorialStage::ScratchToReveal);
    Harness->SolveCurrentLevelByTaps();
    // Solving the word does not end the lesson. The stage moves on to the explanation of the
    // stars, and the completed screen waits for it.
    EXPECT_EQ(tutorial->CurrentStage(), TutorialStage::StarsExplanation);
    EXPECT_EQ(Finishes, 0);
    tutorial->OnShownStarsExplanation();  // the stars popup closes
    EXPECT_EQ(tutorial->CurrentStage(), TutorialStage::Victory);
    // The delay starts with the closing of the popup, not with the solved word.
    Harness->RunFor(1.05);
    EXPECT_EQ(Finishes, 1);
    EXPECT_EQ(CountCalls("design Tutorial:en:1_09_Victory 0"), 1);
    Game().OnNextLevel();  // the tutorial album is done: the menu
    EXPECT_EQ(Game().CurrentLevel(), nullptr);
}

TEST_F(GameControllerTest, AFailingDiskLosesNothingAlreadyStored) {
    Level& level = PlayAlbum("Animals");
    // Uses up the free hint, so the balance of 100 is untouched and goes into the good save.
    Game().UseHint(HintType::RevealLetter);
    Harness->Pause();  // a good save first
    Harness->Resume();
    // Kept as text, to compare the complete file after the failed writes.
    std::string document = FileUtils::ReadAllText(level.SavePath());
    // In memory only: the next pause tries to store it and fails.
    SetCoins(Game(), 5);
    Game().UseHint(HintType::RevealLetter);  // not enough coins: nothing to lose here
    {
        // Writes fail until the end of this block, which closes before the relaunch so that the
        // new run has a working disk.
        ScopedWriteFailure full;
        Harness->Pause();  // every write fails part-way; the game goes on
        Harness->Resume();
        // Makes sure that a write was tried; without one, the unchanged file would prove nothing.
        EXPECT_GE(full.Failures(), 1);
    }
    EXPECT_TRUE(Log.HasWarning("Could not save level: "));
    EXPECT_EQ(FileUtils::ReadAllText(level.SavePath()), document);
    Launch();
    // Not 5: the failed save left the older one in place and readable.
    EXPECT_EQ(Game().GameSave().Coins, 100);  // the last good save
}

TEST_F(GameControllerTest, AnUnfinishedDailyPuzzleIsSavedAndResumedTheSameDay) {
    // The daily puzzle opens at the third album level. Setting two levels as done, in the album
    // and in the statistics, reaches it without playing them.
    AlbumById("Animals")->Progress.LevelsCompleted = 2;
    SetCommonLevelsCompleted(Game(), 2);
    Game().PlayDailyPuzzle();
    std::shared_ptr<Level> daily = Game().CurrentLevel();
    ASSERT_TRUE(daily->IsDailyPuzzle);
    Game().UseHint(HintType::RevealLetter);
    Harness->Pause();
    ASSERT_TRUE(FileUtils::Exists(daily->SavePath()));

    Launch();
    Game().PlayDailyPuzzle();
    std::shared_ptr<Level> resumed = Game().CurrentLevel();
    ASSERT_TRUE(resumed->IsDailyPuzzle);
    // The clock has not moved to another day, so the same puzzle has to come back.
    EXPECT_EQ(resumed->Id, daily->Id);
    int fixed = 0;
    for (const Word& word : resumed->Words) {
        for (const KeyboardLetter& tile : word.KeyboardLetters)
            fixed += tile.HintUsed && tile.PutIndex >= 0 ? 1 : 0;
    }
    // Counts the tiles a hint has fixed on the board over all words. Exactly one means that the
    // hint was restored, and restored once.
    EXPECT_EQ(fixed, 1);
}

}  // namespace
}  // namespace pw
