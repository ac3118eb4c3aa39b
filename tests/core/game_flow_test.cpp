#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/album.h"
#include "core/game_controller.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/level_save.h"
#include "core/word.h"
#include "features/daily_puzzle_controller.h"
#include "features/tutorial_controller.h"
#include "support/controller_harness.h"
#include "support/game_state.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

std::shared_ptr<Album> AlbumById(GameController& game, const std::string& id) {
    for (auto& album : game.Albums()) {
        if (album->Id() == id) return album;
    }
    return nullptr;
}

// A new player's first session over the shipped content, then a second launch
// over the same data folder.
TEST(GameFlowTest, ANewPlayersSessionAndTheNextLaunch) {
    TempDir data;
    auto harness = std::make_unique<ControllerHarness>(data.Path());
    harness->WithScreens = true;
    harness->Boot();
    GameController& game = harness->Game();
    ASSERT_NE(game.PhotosBundle(), nullptr);
    const int startingCoins = game.GameSettings().StartingCoins;
    EXPECT_EQ(game.GameSave().Coins, startingCoins);
    int completions = 0;
    int finishes = 0;
    game.OnLevelCompleted += [&completions] { ++completions; };
    game.OnLevelFinished += [&finishes] { ++finishes; };

    // A new player starts on the tutorial level, typed to the end; the tutorial flow
    // then explains the stars and finishes it when its popup closes.
    game.PlayTutorial();  // what the screen controller's first-screen rule does
    EXPECT_EQ(harness->CurrentScreen(), ScreenNames::Game);
    ASSERT_NE(game.CurrentLevel(), nullptr);
    ASSERT_TRUE(game.CurrentLevel()->IsTutorial());
    EXPECT_NE(game.CurrentLevel()->Photo(game.PhotosBundle()), nullptr);
    TutorialController* tutorial = TutorialController::Instance();
    EXPECT_EQ(tutorial->CurrentStage(), TutorialStage::ScratchToReveal);
    harness->SolveCurrentLevelByTaps();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(game.Statistics().CommonLevelsCompleted, 1);
    EXPECT_EQ(tutorial->CurrentStage(), TutorialStage::StarsExplanation);
    harness->RunFor(2.0);
    EXPECT_EQ(finishes, 0);
    tutorial->OnShownStarsExplanation();
    harness->RunFor(1.1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(harness->CurrentScreen(), ScreenNames::LevelCompleted);
    game.OnNextLevel();  // the tutorial album has one level: back to the menu
    EXPECT_EQ(game.CurrentLevel(), nullptr);
    EXPECT_EQ(harness->CurrentScreen(), ScreenNames::MainMenu);

    // The player accepts the terms; an interstitial loads in the background.
    harness->AcceptTerms();
    harness->RunFrames(2);
    FakeInterstitialAd* interstitial = harness->Ads().LastInterstitial();
    ASSERT_NE(interstitial, nullptr);
    interstitial->RaiseLoaded();
    harness->RunFrames(2);

    // An album level solved by taps.
    game.OpenAlbum(AlbumById(game, "Animals"));
    EXPECT_EQ(harness->CurrentScreen(), ScreenNames::Album);
    game.PlayNextLevel();
    EXPECT_EQ(harness->CurrentScreen(), ScreenNames::Game);
    ASSERT_EQ(game.CurrentLevel()->Id, "Animals-1");
    EXPECT_NE(game.CurrentLevel()->Photo(game.PhotosBundle()), nullptr);
    int coins = game.GameSave().Coins;
    harness->SolveCurrentLevelByTaps();
    EXPECT_EQ(game.GameSave().Coins, coins + 6);
    harness->RunFor(1.1);
    game.OnNextLevel();
    ASSERT_EQ(game.CurrentLevel()->Id, "Animals-2");

    // A refill, then the level solved by reveal-word (the free one first). It is
    // the third album level: the first gift comes with it.
    coins = game.GameSave().Coins;
    game.OnRefillProgress();
    EXPECT_EQ(game.GameSave().Coins, coins - game.GameSettings().RefillPrice);
    EXPECT_FLOAT_EQ(game.CurrentLevel()->Progress->ScratchMinFill, 0.0f);
    coins = game.GameSave().Coins;
    const int gift = game.GameSettings().RewardStages.front().RewardAmount;
    std::shared_ptr<Level> second = game.CurrentLevel();
    for (std::size_t i = 0; i < second->Words.size() && game.CurrentLevel() == second; ++i)
        game.UseHint(HintType::RevealWord);
    ASSERT_NE(game.CurrentLevel(), second);
    EXPECT_EQ(game.Statistics().CommonLevelsCompleted, 3);
    EXPECT_EQ(game.GameSave().RewardsReceived, 1);
    EXPECT_EQ(game.GameSave().Coins, coins + 6 + gift);  // one word, one free hint
    EXPECT_EQ(harness->Analytics().Calls.end() !=
                  std::find(harness->Analytics().Calls.begin(), harness->Analytics().Calls.end(),
                            "resource source coins " + std::to_string(gift) + " reward levelgift"),
              true);
    harness->RunFor(1.1);
    game.OnNextLevel();  // three album levels: no interstitial yet
    EXPECT_EQ(interstitial->Shows, 0);
    ASSERT_EQ(game.CurrentLevel()->Id, "Animals-3");

    // A paid hint with too few coins changes nothing.
    EditGameSave(game, [](GameSave& save) { save.RevealWordHints = 0; });
    SetCoins(game, 5);
    std::shared_ptr<Level> third = game.CurrentLevel();
    game.UseHint(HintType::RevealWord);
    EXPECT_EQ(harness->CurrentScreen(), ScreenNames::Shop);
    EXPECT_EQ(game.GameSave().Coins, 5);
    EXPECT_EQ(game.CurrentLevel(), third);
    EXPECT_FALSE(third->GetSelectedWord()->IsSolved());
    SetCoins(game, 200);

    // Album levels by taps up to the daily puzzle's level; the interstitial comes
    // with the move on from the 4th.
    DailyPuzzleController* dailyPuzzle = DailyPuzzleController::Instance();
    game.PlayDailyPuzzle();
    EXPECT_EQ(game.CurrentLevel(), third);  // not reached yet
    while (game.Statistics().CommonLevelsCompleted < game.GameSettings().DailyPuzzleMinLevel - 1) {
        harness->SolveCurrentLevelByTaps();
        harness->RunFor(1.1);
        game.OnNextLevel();
        if (game.Statistics().CommonLevelsCompleted == 4) {
            EXPECT_EQ(interstitial->Shows, 1);
        }
    }
    std::shared_ptr<Level> albumLevel = game.CurrentLevel();
    ASSERT_FALSE(albumLevel->IsDailyPuzzle);
    EXPECT_EQ(interstitial->Shows, 1);

    // The daily puzzle of the day, completed, returns to the album level.
    ASSERT_EQ(dailyPuzzle->GetAvailability(), Availability::Available);
    game.PlayDailyPuzzle();
    std::shared_ptr<Level> daily = game.CurrentLevel();
    ASSERT_TRUE(daily->IsDailyPuzzle);
    EXPECT_EQ(daily->Id, "1223");
    coins = game.GameSave().Coins;
    harness->SolveCurrentLevelByTaps();
    EXPECT_TRUE(daily->IsDailyPuzzleCompleted);
    EXPECT_EQ(game.GameSave().Coins, coins + 5 * static_cast<int>(daily->StarPositions().size()));
    EXPECT_EQ(game.Statistics().DailyPuzzlesCompleted, 1);
    EXPECT_EQ(game.CurrentLevel(), albumLevel);
    EXPECT_EQ(dailyPuzzle->GetAvailability(), Availability::NotReadyYet);
    harness->RunFor(1.1);
    game.OnNextLevel();  // after a daily level: the menu
    EXPECT_EQ(harness->CurrentScreen(), ScreenNames::MainMenu);
    EXPECT_EQ(game.CurrentLevel(), albumLevel);

    // Back in the album level: one fixed tile, then the app goes to the background.
    game.PlayNextLevel();
    ASSERT_EQ(game.CurrentLevel(), albumLevel);
    game.UseHint(HintType::RevealLetter);
    Word* word = albumLevel->GetSelectedWord();
    ASSERT_NE(word, nullptr);
    auto fixed =
        std::find_if(word->KeyboardLetters.begin(), word->KeyboardLetters.end(),
                     [](const KeyboardLetter& t) { return t.HintUsed && t.PutIndex >= 0; });
    ASSERT_NE(fixed, word->KeyboardLetters.end());
    const int wordIndex = word->Index;
    const int tileIndex = fixed->Index;
    const int position = fixed->PutIndex;
    const int savedCoins = game.GameSave().Coins;
    const int savedRewards = game.GameSave().RewardsReceived;
    const Statistics savedStatistics = game.Statistics();
    harness->Pause();
    harness.reset();

    // The next launch over the same data folder.
    harness = std::make_unique<ControllerHarness>(data.Path());
    harness->WithScreens = true;
    harness->Boot();
    GameController& next = harness->Game();
    EXPECT_EQ(harness->CurrentScreen(), ScreenNames::MainMenu);  // the tutorial is done
    EXPECT_EQ(next.GameSave().Coins, savedCoins);
    EXPECT_EQ(next.GameSave().RewardsReceived, savedRewards);
    EXPECT_EQ(next.Statistics().LevelsCompleted, savedStatistics.LevelsCompleted);
    EXPECT_EQ(next.Statistics().CommonLevelsCompleted, savedStatistics.CommonLevelsCompleted);
    EXPECT_EQ(next.Statistics().DailyPuzzlesCompleted, 1);
    EXPECT_EQ(next.Statistics().HintsUsed, savedStatistics.HintsUsed);
    EXPECT_EQ(AlbumById(next, "Animals")->Progress.LevelsCompleted,
              savedStatistics.CommonLevelsCompleted - 1);
    EXPECT_EQ(AlbumById(next, "Tutorial")->Progress.LevelsCompleted, 1);
    EXPECT_EQ(next.CurrentAlbum()->Id(), "Animals");
    EXPECT_EQ(DailyPuzzleController::Instance()->GetAvailability(), Availability::NotReadyYet);
    next.PlayNextLevel();
    ASSERT_EQ(next.CurrentLevel()->Id, albumLevel->Id);
    const Word& restoredWord = next.CurrentLevel()->Words[static_cast<std::size_t>(wordIndex)];
    const KeyboardLetter& restored =
        restoredWord.KeyboardLetters[static_cast<std::size_t>(tileIndex)];
    EXPECT_TRUE(restored.HintUsed);
    EXPECT_EQ(restored.PutIndex, position);
}

}  // namespace
}  // namespace pw
