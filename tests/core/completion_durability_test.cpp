#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>

#include "core/album.h"
#include "core/game_controller.h"
#include "core/level.h"
#include "core/level_save.h"
#include "features/availability.h"
#include "features/daily_puzzle_controller.h"
#include "platform/services/file_utils.h"
#include "support/controller_harness.h"
#include "support/game_state.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

// The fixture catalogue: a new player has 100 coins and one free reveal-letter
// hint; Animals-1 pays 6 coins for its three stars, the daily puzzle 5 per star.
struct Scenario {
    const char* Name;
    bool Daily;
};

class CompletionDurabilityTest : public ::testing::TestWithParam<Scenario> {
protected:
    static std::shared_ptr<Album> Animals(GameController& game) {
        for (auto& album : game.Albums()) {
            if (album->Id() == "Animals") return album;
        }
        return nullptr;
    }

    // Puts the level in play with a hint used and everything saved.
    static void PrepareLevel(ControllerHarness& game, bool daily) {
        if (daily) {
            Animals(game.Game())->Progress.LevelsCompleted = 2;
            SetCommonLevelsCompleted(game.Game(), 2);
            game.Game().PlayDailyPuzzle();
        } else {
            game.Game().RestoreCurrentAlbum(Animals(game.Game()));
            game.Game().PlayNextLevel();
        }
        game.Game().UseHint(HintType::RevealLetter);
        game.Pause();
        game.Resume();
    }

    // In a child process: prepares the level, then solves it and is killed at the
    // `killAt`-th file step of the completion (1-based: a write part-way, or a
    // delete). Returns true when the child was killed, false when the completion
    // had fewer steps and ran to its end.
    bool RunAndKillAt(const std::string& data, int killAt) {
        pid_t child = fork();
        if (child == 0) {
            std::atomic<int> steps{0};  // the scratch image is written on a worker
            {
                ControllerHarness game(data, ControllerHarness::FixtureAssets());
                game.Boot();
                PrepareLevel(game, GetParam().Daily);
                auto step = [&steps, killAt](const std::string&) {
                    if (++steps == killAt) raise(SIGKILL);
                };
                FileUtils::SetWriteHook(step);
                FileUtils::SetDeleteHook(step);
                game.SolveCurrentLevelByTaps();
                _exit(game.Game().Statistics().LevelsCompleted == 1 ? 0 : 3);
            }
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
            return true;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child went wrong";
        return false;
    }
};

TEST_P(CompletionDurabilityTest, AKillAtAnyStepLeavesTheLevelOrItsCompletionNeverBothOrNeither) {
    const bool daily = GetParam().Daily;
    const int earned = daily ? 10 : 6;
    bool killed = true;
    int booked = 0;
    int resumable = 0;
    for (int killAt = 1; killed; ++killAt) {
        TempDir data;
        killed = RunAndKillAt(data.Path(), killAt);

        ControllerHarness restart(data.Path(), ControllerHarness::FixtureAssets());
        restart.Boot();
        GameController& game = restart.Game();
        const int coins = game.GameSave().Coins;
        const int completed = game.Statistics().LevelsCompleted;
        ASSERT_TRUE(completed == 0 || completed == 1) << "kill at " << killAt;
        if (completed == 1) {
            ++booked;
            EXPECT_EQ(coins, 100 + earned) << "kill at " << killAt;
            if (daily) {
                EXPECT_EQ(game.Statistics().DailyPuzzlesCompleted, 1);
                EXPECT_EQ(DailyPuzzleController::Instance()->GetAvailability(),
                          Availability::NotReadyYet)
                    << "the same puzzle would pay again, kill at " << killAt;
            } else {
                EXPECT_EQ(Animals(game)->Progress.LevelsCompleted, 1);
                game.RestoreCurrentAlbum(Animals(game));
                game.PlayNextLevel();
                EXPECT_EQ(game.CurrentLevel()->Id, "Animals-2") << "kill at " << killAt;
            }
        } else {
            // Not booked: the level resumes with its hint, and nothing was paid.
            ++resumable;
            EXPECT_EQ(booked, 0) << "a later kill lost a booked completion, kill at " << killAt;
            EXPECT_EQ(coins, 100) << "kill at " << killAt;
            if (daily) {
                Animals(game)->Progress.LevelsCompleted = 2;
                SetCommonLevelsCompleted(game, 2);
                game.PlayDailyPuzzle();
            } else {
                game.RestoreCurrentAlbum(Animals(game));
                game.PlayNextLevel();
            }
            ASSERT_NE(game.CurrentLevel(), nullptr);
            ASSERT_TRUE(FileUtils::Exists(game.CurrentLevel()->SavePath()))
                << "neither the level nor its completion, kill at " << killAt;
            EXPECT_EQ(game.GameSave().RevealLetterHints, 0);
        }
    }
    // Both sides were reached: a kill while the completion was written, and after.
    EXPECT_GE(resumable, 1);
    EXPECT_GE(booked, 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, CompletionDurabilityTest,
                         ::testing::Values(Scenario{"Album", false}, Scenario{"Daily", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace pw
