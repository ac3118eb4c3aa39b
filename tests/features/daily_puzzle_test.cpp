/*
 * Checks when the daily puzzle opens and closes, how its dates are stored, and how the countdown
 * runs to midnight, all on the fixture's fake clock. The fixture completes 14 album levels, enough
 * to open the puzzle, and builds one for the clock's own day. A test then adds the controller,
 * reports a start followed by a completion, moves the clock and reads the availability back. Dates
 * pass between controllers through the shared preferences store, so a second controller in the
 * same scene plays the part of the next launch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/album.h"
#include "core/album_data.h"
#include "core/level.h"
#include "features/countdown.h"
#include "features/daily_puzzle_controller.h"
#include "features/daily_puzzle_repository.h"
#include "features_test_env.h"
#include "persistence/preferences_game_storage.h"
#include "support/game_state.h"

namespace pw {
namespace {

class DailyPuzzleTest : public FeatureTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the scene and the Game that the next line
        // fills.
        FeatureTest::SetUp();
        SetCommonLevelsCompleted(*Game, 14);
        Daily = Level::NewDailyPuzzleLevel("20261223");
    }

    // Left to the test rather than done in SetUp, so that the clock or a stored date can be set
    // before the controller reads it.
    DailyPuzzleController& AddController() {
        return Scene->Add<DailyPuzzleController>("DailyPuzzle");
    }

    std::shared_ptr<Level> Daily;
};

TEST_F(DailyPuzzleTest, OpensAfterFourteenAlbumLevelsWithTheDefaultSetting) {
    auto& daily = AddController();
    SetCommonLevelsCompleted(*Game, 13);
    EXPECT_EQ(daily.GetAvailability(), Availability::NotReachedLevel);
    SetCommonLevelsCompleted(*Game, 14);
    EXPECT_EQ(daily.GetAvailability(), Availability::Available);
}

TEST_F(DailyPuzzleTest, OnlyACompletionTodayClosesIt) {
    auto& daily = AddController();
    daily.OnPlayDailyPuzzle(*Daily);
    EXPECT_TRUE(daily.HasPlayedToday());
    // The date is kept without its time of day: the clock reads 10:00, the stored value is
    // midnight.
    EXPECT_EQ(daily.DailyPuzzleInfo.LastPlayedAt, DateTime(2026, 12, 23));
    EXPECT_EQ(daily.GetAvailability(), Availability::Available) << "started, not finished";

    daily.OnLevelCompleted(*Daily);
    EXPECT_EQ(daily.GetAvailability(), Availability::NotReadyYet);

    // 10:00 plus 14 hours is exactly 00:00 on the 24th, so the first instant of the new day
    // already reopens the puzzle.
    TestClock().Advance(14 * 3600.0);  // past midnight
    EXPECT_EQ(daily.GetAvailability(), Availability::Available);
    EXPECT_FALSE(daily.HasPlayedToday());
}

TEST_F(DailyPuzzleTest, APuzzleFinishedAfterMidnightBooksTheDayItWasStarted) {
    TestClock().SetNow(DateTime(2026, 12, 23, 23, 50, 0));
    auto& daily = AddController();
    daily.OnPlayDailyPuzzle(*Daily);
    TestClock().SetNow(DateTime(2026, 12, 24, 0, 10, 0));
    daily.OnLevelCompleted(*Daily);
    // The completion takes its day from the recorded start. Started at 23:50 on the 23rd and
    // finished at 00:10 on the 24th, it books the 23rd and leaves the 24th open.
    EXPECT_EQ(daily.DailyPuzzleInfo.LastCompletedAt, DateTime(2026, 12, 23));
    EXPECT_EQ(daily.GetAvailability(), Availability::Available);
}

TEST_F(DailyPuzzleTest, AnAlbumLevelCompletionChangesNothing) {
    auto& daily = AddController();
    daily.OnPlayDailyPuzzle(*Daily);
    AlbumData data;
    data.Id = "Animals";
    Album album(data);
    auto level = Level::NewCommonLevel(&album, 1);
    daily.OnLevelCompleted(*level);
    // A start is on record, so a completion would have a day to book; the album level must still
    // be ignored.
    EXPECT_FALSE(daily.DailyPuzzleInfo.LastCompletedAt.has_value());
}

TEST_F(DailyPuzzleTest, SettingTheClockBackADayOpensItAgain) {
    auto& daily = AddController();
    daily.OnPlayDailyPuzzle(*Daily);
    daily.OnLevelCompleted(*Daily);
    // The completion is dated the 23rd, later than the clock's new day. A later date does not
    // count as completed today, so the puzzle is open.
    TestClock().SetNow(DateTime(2026, 12, 22, 10, 0, 0));
    EXPECT_EQ(daily.GetAvailability(), Availability::Available);
}

TEST_F(DailyPuzzleTest, DatesAreWrittenOnPauseAndReadAtTheNextLaunch) {
    auto& daily = AddController();
    daily.OnPlayDailyPuzzle(*Daily);
    daily.OnLevelCompleted(*Daily);
    // Pausing is what writes the dates; resuming lets the scene carry on for the relaunched
    // controller.
    Engine::Pause(true);
    Engine::Pause(false);

    DailyPuzzleRepository repository(std::make_unique<PreferencesGameStorage>());
    DailyPuzzleInfo stored = repository.GetDailyPuzzleInfo();
    EXPECT_EQ(stored.LastCompletedAt, DateTime(2026, 12, 23));
    EXPECT_EQ(stored.LastPlayedAt, DateTime(2026, 12, 23));

    auto& relaunched = Scene->Add<DailyPuzzleController>("Relaunched");
    EXPECT_EQ(relaunched.GetAvailability(), Availability::NotReadyYet);
}

TEST_F(DailyPuzzleTest, ADateWithoutValueLeavesItsKeyAlone) {
    DailyPuzzleRepository repository(std::make_unique<PreferencesGameStorage>());
    repository.SetDailyPuzzleInfo({DateTime(2026, 12, 20), DateTime(2026, 12, 21)});
    // The missing completion date is skipped, not erased: the 20th survives while the played date
    // moves from the 21st to the 22nd.
    repository.SetDailyPuzzleInfo({std::nullopt, DateTime(2026, 12, 22)});
    DailyPuzzleInfo stored = repository.GetDailyPuzzleInfo();
    EXPECT_EQ(stored.LastCompletedAt, DateTime(2026, 12, 20));
    EXPECT_EQ(stored.LastPlayedAt, DateTime(2026, 12, 22));
}

TEST_F(DailyPuzzleTest, AnUnreadableStoredDateCountsAsNeverCompleted) {
    // Stored before the controller is added, since it reads its dates when it comes up.
    PreferencesStore::Default().SetString(DailyPuzzleRepository::LastCompletedAtKey, "yesterday");
    auto& daily = AddController();
    EXPECT_FALSE(daily.DailyPuzzleInfo.LastCompletedAt.has_value());
    EXPECT_EQ(daily.GetAvailability(), Availability::Available);
}

TEST_F(DailyPuzzleTest, CountdownShowsTheTimeToMidnightThenAsksForARefresh) {
    TestClock().SetNow(DateTime(2026, 12, 23, 18, 0, 0));
    auto& countdown = Scene->Add<Countdown>("Countdown");
    countdown.SetEnd(Clock::Today().AddDays(1));
    int refreshes = 0;
    countdown.OnCountdownEnded += [&refreshes] { ++refreshes; };

    // With no time between frames, the clock moves only through SetNow and the texts come out
    // exact.
    Scene->FrameDelta = 0.0;
    Scene->RunFrame();
    EXPECT_EQ(countdown.DisplayedText(), "06:00:00");

    // From 23:52:51 to midnight is 7 minutes 9 seconds.
    TestClock().SetNow(DateTime(2026, 12, 23, 23, 52, 51));
    Scene->RunFrame();
    EXPECT_EQ(countdown.DisplayedText(), "00:07:09");
    EXPECT_EQ(refreshes, 0);

    // One second past the end, the event is raised once and the label keeps its last text.
    TestClock().SetNow(DateTime(2026, 12, 24, 0, 0, 1));
    Scene->RunFrame();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(countdown.DisplayedText(), "00:07:09") << "nothing is written once passed";
}

}  // namespace
}  // namespace pw
