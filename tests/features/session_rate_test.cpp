/*
 * Drives the session and rate controllers with a test clock, simulated trips to the background and
 * a preferences store, then checks their answers and what reached the disk. The session tests fix
 * when a launch or an absence raises the session number. The rate tests build on that, because the
 * prompt depends on both the session number and the time played in it. Stored values are written
 * before the controllers are added to the scene, so that a controller starts from them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/analytics.h"
#include "features/rate_controller.h"
#include "features/rate_repository.h"
#include "features/session_controller.h"
#include "features/session_repository.h"
#include "features_test_env.h"
#include "support/fake_analytics_sdk.h"
#include "support/fake_browser.h"

namespace pw {
namespace {

class SessionTest : public FeatureTest {};

TEST_F(SessionTest, TheFirstLaunchIsSessionOneAndBecomesDurableInTheBackground) {
    auto& sessions = Scene->Add<SessionController>("Sessions");
    EXPECT_EQ(sessions.SessionNumber(), 1);
    // Right after launch the new number is held in memory; pausing the engine is what commits it
    // to disk.
    EXPECT_EQ(StoredOnDisk(SessionRepository::SessionNumberKey), "<absent>");
    Engine::Pause(true);
    EXPECT_EQ(StoredOnDisk(SessionRepository::SessionNumberKey), "1");
}

TEST_F(SessionTest, ALaunchContinuesTheStoredCount) {
    // The stored number is the last session's, so a controller added after this write starts at 6
    // + 1 = 7.
    PreferencesStore::Default().SetInt(SessionRepository::SessionNumberKey, 6);
    auto& sessions = Scene->Add<SessionController>("Sessions");
    EXPECT_EQ(sessions.GetCurrentSessionInfo().SessionNumber, 7);
}

// The duration is in whole seconds, read straight after the return from the background.
struct AbsenceCase {
    double backgroundSeconds;
    int session;
    int durationAfterReturn;
};

class SessionAbsenceTest : public SessionTest, public ::testing::WithParamInterface<AbsenceCase> {};

TEST_P(SessionAbsenceTest, OnlyALongAbsenceStartsANewSession) {
    auto& sessions = Scene->Add<SessionController>("Sessions");
    TestClock().Advance(120.0);
    SpendInBackground(GetParam().backgroundSeconds);
    EXPECT_EQ(sessions.SessionNumber(), GetParam().session);
    // The time away never counts as play.
    EXPECT_EQ(sessions.GetSessionDuration(), GetParam().durationAfterReturn);
    // The half second is dropped: 120 + 30.5 reads as 150, and 0 + 30.5 reads as 30.
    TestClock().Advance(30.5);
    EXPECT_EQ(sessions.GetSessionDuration(), GetParam().durationAfterReturn + 30);
}

// The limit itself still belongs to the old session: 600 s away keeps session 1 and its 120 s,
// while 601 s starts session 2 from zero.
INSTANTIATE_TEST_SUITE_P(Thresholds, SessionAbsenceTest,
                         ::testing::Values(AbsenceCase{600.0, 1, 120}, AbsenceCase{601.0, 2, 0}));

// Sessions and rating together: the rate rules read the session controller.
class RateTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // The flag is static state that outlives the fixture, so TearDown has to set it back for
        // the tests that follow.
        Analytics::SetDebugBuild(false);
    }
    void TearDown() override {
        FeatureTest::TearDown();
        Analytics::SetDebugBuild(true);
    }

    // Launches into session `number` and plays `seconds` in it.
    void Launch(int number, double seconds) {
        // The controller adds one to the stored count, so Launch(2, ...) stores 1. The write has
        // to come before the controller is added.
        PreferencesStore::Default().SetInt(SessionRepository::SessionNumberKey, number - 1);
        Sessions = &Scene->Add<SessionController>("Sessions");
        Rate = &Scene->Add<RateController>("Rate");
        TestClock().Advance(seconds);
    }

    // Leaves long enough for a new session, then plays `seconds` in it.
    void NextSession(double seconds) {
        // Just over the 600 s limit, so one call raises the session number by one and restarts the
        // duration.
        SpendInBackground(601.0);
        TestClock().Advance(seconds);
    }

    FakeAnalyticsSdk Sdk;
    FakeBrowser Browser;
    // Both pointers stay null until Launch has run, so a test must launch before using them.
    SessionController* Sessions = nullptr;
    RateController* Rate = nullptr;
};

TEST_F(RateTest, NotAskedInTheFirstSession) {
    // The time played is far above the 900 s needed, so the refusal comes from the session number
    // alone.
    Launch(1, 5000.0);
    EXPECT_FALSE(Rate->CanAskForRate());
}

TEST_F(RateTest, AskedOnceTheSessionHasLastedFifteenMinutes) {
    Launch(2, 899.0);
    EXPECT_FALSE(Rate->CanAskForRate());
    TestClock().Advance(1.0);
    EXPECT_TRUE(Rate->CanAskForRate());
}

TEST_F(RateTest, ClosingWaitsThreeSessionsAndThreeClosingsEndIt) {
    Launch(2, 900.0);
    // No value means the prompt was closed without a rating. The asking is noted at session 2, so
    // the next one is due at 2 + 3 = 5.
    Rate->CompleteRate(std::nullopt);
    EXPECT_EQ(Rate->RateInfo().LastAskedAtSession, 2);
    const std::vector<std::pair<int, bool>> sessions = {{3, false}, {4, false}, {5, true}};
    for (const auto& [number, allowed] : sessions) {
        NextSession(900.0);
        ASSERT_EQ(Sessions->SessionNumber(), number);
        EXPECT_EQ(Rate->CanAskForRate(), allowed) << "session " << number;
    }
    // The second closing falls in session 5; three more sessions lead to session 8, where the
    // third closing ends the prompts.
    Rate->CompleteRate(std::nullopt);
    for (int i = 0; i < 3; ++i)
        NextSession(900.0);
    Rate->CompleteRate(std::nullopt);
    EXPECT_TRUE(Rate->RateInfo().Completed);
    EXPECT_EQ(Rate->RateInfo().AskedTimes, 3);
    // Session 11 satisfies the wait of three sessions again, so the refusal below comes from the
    // completed state.
    for (int i = 0; i < 3; ++i)
        NextSession(900.0);
    EXPECT_FALSE(Rate->CanAskForRate());
    EXPECT_TRUE(Browser.OpenedUrls().empty());
}

struct RatingCase {
    std::optional<int> rating;
    bool opensStore;
};

class RatingTest : public RateTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingTest, OnlyAHighRatingOpensTheStoreAndEndsThePrompts) {
    Launch(2, 900.0);
    Rate->CompleteRate(GetParam().rating);
    EXPECT_EQ(Rate->RateInfo().Completed, GetParam().opensStore);
    std::vector<std::string> expected;
    if (GetParam().opensStore) expected.push_back(Game->GameSettings().AndroidAppUrl);
    EXPECT_EQ(Browser.OpenedUrls(), expected);
    // Written and committed at once.
    EXPECT_EQ(StoredOnDisk(RateRepository::AskedTimesKey), "1");
    EXPECT_EQ(StoredOnDisk(RateRepository::LastAskedAtSessionKey), "2");
    // A rating that does not end the prompts still writes the flag, as 0, rather than leaving the
    // key absent.
    EXPECT_EQ(StoredOnDisk(RateRepository::CompletedKey), GetParam().opensStore ? "1" : "0");
    // Closing without a rating sends an event too, under an id without the "rated:" prefix. The
    // assertion also guards the index below.
    ASSERT_EQ(Sdk.Designs.size(), 1u);
    EXPECT_EQ(Sdk.Designs[0].EventId.starts_with("rated:"), GetParam().rating.has_value());
}

// 3 and 4 sit on either side of the boundary: 4 is the lowest rating that opens the store.
INSTANTIATE_TEST_SUITE_P(Ratings, RatingTest,
                         ::testing::Values(RatingCase{std::nullopt, false}, RatingCase{3, false},
                                           RatingCase{4, true}, RatingCase{5, true}));

TEST_F(RateTest, AThirdAttemptEndsThePromptsWithoutTheStore) {
    // With two askings already stored, the low rating below is the third and reaches the limit,
    // though a first rating of 3 would leave the prompts open.
    PreferencesStore::Default().SetInt(RateRepository::AskedTimesKey, 2);
    Launch(9, 900.0);
    Rate->CompleteRate(3);
    EXPECT_TRUE(Rate->RateInfo().Completed);
    EXPECT_TRUE(Browser.OpenedUrls().empty());
}

TEST_F(RateTest, TheStoreIsNotOpenedWhenThePromptsHadEnded) {
    PreferencesStore::Default().SetInt(RateRepository::CompletedKey, 1);
    Launch(9, 900.0);
    EXPECT_FALSE(Rate->CanAskForRate());
    // Called in spite of the refusal above: a 5 would normally open the store, so the empty list
    // shows that the stored flag blocks it here as well.
    Rate->CompleteRate(5);
    EXPECT_TRUE(Browser.OpenedUrls().empty());
}

}  // namespace
}  // namespace pw
