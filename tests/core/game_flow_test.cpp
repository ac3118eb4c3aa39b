#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/album.h"
#include "core/game_controller.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/word.h"
#include "persistence/level_save.h"
#include "support/controller_harness.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

std::shared_ptr<Album> AlbumById(GameController& game, const std::string& id) {
    for (auto& album : game.Albums) {
        if (album->Id() == id) return album;
    }
    return nullptr;
}

// A new player's first session over the shipped content, then a second launch
// over the same data folder.
TEST(GameFlowTest, ANewPlayersSessionAndTheNextLaunch) {
    TempDir data;
    auto harness = std::make_unique<ControllerHarness>(data.Path());
    harness->Boot();
    GameController& game = harness->Game();
    ASSERT_NE(game.PhotosBundle, nullptr);
    const int startingCoins = game.GameSettings.StartingCoins;
    EXPECT_EQ(game.GameSave.Coins, startingCoins);
    int completions = 0;
    int finishes = 0;
    game.OnLevelCompleted += [&completions] { ++completions; };
    game.OnLevelFinished += [&finishes] { ++finishes; };

    // The tutorial level, typed to the end; the tutorial flow then finishes it.
    game.PlayTutorial();
    ASSERT_NE(game.CurrentLevel, nullptr);
    ASSERT_TRUE(game.CurrentLevel->IsTutorial());
    EXPECT_NE(game.CurrentLevel->Photo(game.PhotosBundle.get()), nullptr);
    harness->SolveCurrentLevelByTaps();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(game.Statistics.CommonLevelsCompleted, 1);
    // TutorialController: it calls FinishLevel after the stars explanation, once it
    // exists; here the test does.
    game.FinishLevel();
    harness->RunFor(1.1);
    EXPECT_EQ(finishes, 1);
    game.OnNextLevel();  // the tutorial album has one level: back to the menu
    EXPECT_EQ(game.CurrentLevel, nullptr);

    // An album level solved by taps.
    game.OpenAlbum(AlbumById(game, "Animals"));
    game.PlayNextLevel();
    ASSERT_EQ(game.CurrentLevel->Id, "Animals-1");
    EXPECT_NE(game.CurrentLevel->Photo(game.PhotosBundle.get()), nullptr);
    int coins = game.GameSave.Coins;
    harness->SolveCurrentLevelByTaps();
    EXPECT_EQ(game.GameSave.Coins, coins + 6);
    harness->RunFor(1.1);
    game.OnNextLevel();
    ASSERT_EQ(game.CurrentLevel->Id, "Animals-2");

    // A refill, then the level solved by reveal-word (the free one first). It is
    // the third album level: the first gift comes with it.
    coins = game.GameSave.Coins;
    game.OnRefillProgress();
    EXPECT_EQ(game.GameSave.Coins, coins - game.GameSettings.RefillPrice);
    EXPECT_FLOAT_EQ(game.CurrentLevel->Progress->ScratchMinFill, 0.0f);
    coins = game.GameSave.Coins;
    const int gift = game.GameSettings.RewardStages.front().RewardAmount;
    std::shared_ptr<Level> second = game.CurrentLevel;
    for (std::size_t i = 0; i < second->Words.size() && game.CurrentLevel == second; ++i)
        game.UseHint(HintType::RevealWord);
    ASSERT_NE(game.CurrentLevel, second);
    EXPECT_EQ(game.Statistics.CommonLevelsCompleted, 3);
    EXPECT_EQ(game.GameSave.RewardsReceived, 1);
    EXPECT_EQ(game.GameSave.Coins, coins + 6 + gift);  // one word, one free hint
    EXPECT_EQ(harness->Analytics().Calls.end() !=
                  std::find(harness->Analytics().Calls.begin(), harness->Analytics().Calls.end(),
                            "resource source coins " + std::to_string(gift) + " reward levelgift"),
              true);
    harness->RunFor(1.1);
    game.OnNextLevel();
    ASSERT_EQ(game.CurrentLevel->Id, "Animals-3");

    // A paid hint with too few coins changes nothing.
    game.GameSave.RevealWordHints = 0;
    game.GameSave.Coins = 5;
    std::shared_ptr<Level> third = game.CurrentLevel;
    game.UseHint(HintType::RevealWord);
    EXPECT_EQ(game.GameSave.Coins, 5);
    EXPECT_EQ(game.CurrentLevel, third);
    EXPECT_FALSE(third->GetSelectedWord()->IsSolved());
    game.GameSave.Coins = 200;

    // The daily puzzle of the day, completed, returns to the album level.
    std::shared_ptr<Level> daily = game.CurrentDailyPuzzleLevel;
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->Id, "1223");
    // DailyPuzzleController: PlayDailyPuzzle asks it for the availability once it
    // exists; until then the level is played directly.
    game.PlayLevel(daily);
    ASSERT_EQ(game.CurrentLevel, daily);
    coins = game.GameSave.Coins;
    harness->SolveCurrentLevelByTaps();
    EXPECT_TRUE(daily->IsDailyPuzzleCompleted);
    EXPECT_EQ(game.GameSave.Coins, coins + 5 * static_cast<int>(daily->StarPositions().size()));
    EXPECT_EQ(game.Statistics.DailyPuzzlesCompleted, 1);
    EXPECT_EQ(game.CurrentLevel, third);
    harness->RunFor(1.1);
    game.OnNextLevel();  // after a daily level: the menu
    EXPECT_EQ(game.CurrentLevel, third);

    // Back in the album level: one fixed tile, then the app goes to the background.
    game.PlayNextLevel();
    ASSERT_EQ(game.CurrentLevel, third);
    game.UseHint(HintType::RevealLetter);
    Word* word = third->GetSelectedWord();
    ASSERT_NE(word, nullptr);
    auto fixed =
        std::find_if(word->KeyboardLetters.begin(), word->KeyboardLetters.end(),
                     [](const KeyboardLetter& t) { return t.HintUsed && t.PutIndex >= 0; });
    ASSERT_NE(fixed, word->KeyboardLetters.end());
    const int wordIndex = word->Index;
    const int tileIndex = fixed->Index;
    const int position = fixed->PutIndex;
    const int savedCoins = game.GameSave.Coins;
    const Statistics savedStatistics = game.Statistics;
    harness->Pause();
    harness.reset();

    // The next launch over the same data folder.
    harness = std::make_unique<ControllerHarness>(data.Path());
    harness->Boot();
    GameController& next = harness->Game();
    EXPECT_EQ(next.GameSave.Coins, savedCoins);
    EXPECT_EQ(next.GameSave.RewardsReceived, 1);
    EXPECT_EQ(next.Statistics.LevelsCompleted, savedStatistics.LevelsCompleted);
    EXPECT_EQ(next.Statistics.CommonLevelsCompleted, savedStatistics.CommonLevelsCompleted);
    EXPECT_EQ(next.Statistics.DailyPuzzlesCompleted, 1);
    EXPECT_EQ(next.Statistics.HintsUsed, savedStatistics.HintsUsed);
    EXPECT_EQ(AlbumById(next, "Animals")->Progress.LevelsCompleted, 2);
    EXPECT_EQ(AlbumById(next, "Tutorial")->Progress.LevelsCompleted, 1);
    EXPECT_EQ(next.CurrentAlbum->Id(), "Animals");
    next.PlayNextLevel();
    ASSERT_EQ(next.CurrentLevel->Id, "Animals-3");
    const Word& restoredWord = next.CurrentLevel->Words[static_cast<std::size_t>(wordIndex)];
    const KeyboardLetter& restored =
        restoredWord.KeyboardLetters[static_cast<std::size_t>(tileIndex)];
    EXPECT_TRUE(restored.HintUsed);
    EXPECT_EQ(restored.PutIndex, position);
}

}  // namespace
}  // namespace pw
