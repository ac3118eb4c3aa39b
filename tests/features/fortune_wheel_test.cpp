/*
 * Checks the fortune wheel's level gate, its twelve-hour lock, the countdown to the next spin, the
 * weighted draw and the crediting of prizes. The wheel fixture starts at 08:00 with nine album
 * levels completed, so the wheel is open until a test collects a reward or lowers the level count.
 * Collecting records the time, and availability, the next spin date and the countdown's end follow
 * from it. The draw's arithmetic is tested through static functions without a scene, then once
 * more through the controller with seeded random numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/fortune_wheel_reward.h"
#include "features/countdown.h"
#include "features/fortune_wheel_controller.h"
#include "features/fortune_wheel_repository.h"
#include "features/media_controller.h"
#include "features_test_env.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/random.h"
#include "support/fake_audio.h"
#include "support/game_state.h"

namespace pw {
namespace {

// The probability is a weight relative to the rest of the list, not a percentage: weights 1 and 3
// mean one draw in four and three in four.
FortuneWheelReward Prize(RewardType type, int amount, int probability) {
    FortuneWheelReward reward;
    reward.Type = type;
    reward.Amount = amount;
    reward.Probability = probability;
    return reward;
}

class FortuneWheelTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetCommonLevelsCompleted(*Game, 9);
        // An 08:00 start puts the end of a twelve-hour lock at 20:00 on the same day.
        TestClock().SetNow(DateTime(2026, 12, 23, 8, 0, 0));
        Wheel = &Scene->Add<FortuneWheelController>("FortuneWheel");
    }

    FakeAudio Audio;
    // Owned by the scene, so it is valid only until TearDown destroys the scene.
    FortuneWheelController* Wheel = nullptr;
};

TEST_F(FortuneWheelTest, OpensAfterNineAlbumLevelsWithTheDefaultSetting) {
    SetCommonLevelsCompleted(*Game, 8);
    EXPECT_EQ(Wheel->GetAvailability(), Availability::NotReachedLevel);
    SetCommonLevelsCompleted(*Game, 9);
    EXPECT_EQ(Wheel->GetAvailability(), Availability::Available);
    EXPECT_EQ(Wheel->GetNextSpinDate(), Clock::Now()) << "never collected: now";
}

TEST_F(FortuneWheelTest, ACollectionClosesTheWheelForTwelveHours) {
    Wheel->CollectReward(Prize(RewardType::Coins, 20, 1));
    EXPECT_EQ(Wheel->FortuneWheelInfo.LastCollectedAt, DateTime(2026, 12, 23, 8, 0, 0));
    EXPECT_EQ(Wheel->GetNextSpinDate(), DateTime(2026, 12, 23, 20, 0, 0));

    // The end of the lock is inclusive: one second before 20:00 the wheel is closed, at 20:00:00
    // it is open.
    TestClock().SetNow(DateTime(2026, 12, 23, 19, 59, 59));
    EXPECT_EQ(Wheel->GetAvailability(), Availability::NotReadyYet);
    TestClock().SetNow(DateTime(2026, 12, 23, 20, 0, 0));
    EXPECT_EQ(Wheel->GetAvailability(), Availability::Available);
}

TEST_F(FortuneWheelTest, AClockSetBackKeepsTheWheelClosed) {
    Wheel->CollectReward(Prize(RewardType::Coins, 20, 1));
    // The wheel compares the present time with the next spin date, 20:00 on the 23rd. An earlier
    // clock only lengthens the wait, unlike the daily puzzle, which reopens when the day changes
    // either way.
    TestClock().SetNow(DateTime(2026, 12, 22, 21, 0, 0));
    EXPECT_EQ(Wheel->GetAvailability(), Availability::NotReadyYet);
}

TEST_F(FortuneWheelTest, CountdownDropsTheHoursInTheLastHour) {
    Wheel->CollectReward(Prize(RewardType::Coins, 20, 1));
    auto& countdown = Scene->Add<Countdown>("Countdown");
    countdown.Format = Countdown::TextFormat::HoursOrMinutes;
    countdown.SetEnd(Wheel->GetNextSpinDate());
    int refreshes = 0;
    countdown.OnCountdownEnded += [&refreshes] { ++refreshes; };
    // Frames must not move the clock, or the texts below would drift from the times set.
    Scene->FrameDelta = 0.0;

    struct Moment {
        DateTime now;
        const char* text;
    };
    // The end is 20:00:00. Exactly one hour left still shows the hours, and one second less
    // switches to minutes and seconds. Zero left is written as 00:00 and does not count as ended.
    const Moment moments[] = {
        {DateTime(2026, 12, 23, 8, 0, 1), "11:59:59"},
        {DateTime(2026, 12, 23, 19, 0, 0), "01:00:00"},
        {DateTime(2026, 12, 23, 19, 0, 1), "59:59"},
        {DateTime(2026, 12, 23, 19, 59, 58), "00:02"},
        {DateTime(2026, 12, 23, 20, 0, 0), "00:00"},
    };
    for (const Moment& moment : moments) {
        TestClock().SetNow(moment.now);
        Scene->RunFrame();
        EXPECT_EQ(countdown.DisplayedText(), moment.text) << moment.now.ToString();
    }
    EXPECT_EQ(refreshes, 0);
    // The event needs the end to be strictly past, so it comes one second after the 00:00 text.
    TestClock().SetNow(DateTime(2026, 12, 23, 20, 0, 1));
    Scene->RunFrame();
    EXPECT_EQ(refreshes, 1);
}

TEST(FortuneWheelDrawTest, EachPrizeOwnsASliceOfTheRunningSums) {
    const std::vector<FortuneWheelReward> rewards = {Prize(RewardType::Coins, 10, 1),
                                                     Prize(RewardType::Coins, 50, 0),
                                                     Prize(RewardType::RevealWordHints, 1, 3)};
    // Fatal on failure, because the loop's range of r is this total.
    ASSERT_EQ(FortuneWheelController::TotalWeight(rewards), 4);
    // Weights 1, 0 and 3 give running sums 1, 1 and 4, and the first sum greater than r wins. r =
    // 0 takes entry 0; r = 1 is not below the second sum, so it falls to entry 2, as do 2 and 3. A
    // weight of zero has an empty slice.
    const std::array<std::size_t, 4> expected = {0, 2, 2, 2};
    for (std::int64_t r = 0; r < 4; ++r) {
        EXPECT_EQ(FortuneWheelController::PickReward(rewards, r), expected[r]) << "r = " << r;
    }
}

TEST(FortuneWheelDrawTest, NothingIsDrawnWithoutWeight) {
    // An empty list, zero weights and a negative weight all total 0; the -5 counts as nothing
    // instead of lowering the sum. With no slice to hit, even r = 0 picks nothing.
    const std::vector<std::vector<FortuneWheelReward>> lists = {
        {},
        {Prize(RewardType::Coins, 10, 0), Prize(RewardType::Coins, 20, 0)},
        {Prize(RewardType::Coins, 10, -5)},
    };
    for (const auto& rewards : lists) {
        EXPECT_EQ(FortuneWheelController::TotalWeight(rewards), 0);
        EXPECT_EQ(FortuneWheelController::PickReward(rewards, 0), std::nullopt);
    }
}

TEST_F(FortuneWheelTest, DrawsFollowTheWeights) {
    EditSettings(*Game, [](GameSettings& settings) {
        settings.FortuneWheelRewards = {Prize(RewardType::Coins, 10, 1),
                                        Prize(RewardType::Coins, 50, 0),
                                        Prize(RewardType::RevealWordHints, 1, 3)};
    });
    // Taken after the edit, as a reference to the controller's own list. GetRandomReward returns a
    // pointer into that list, which lets the subtraction below turn it into an index.
    const auto& rewards = Game->GameSettings().FortuneWheelRewards;
    // A fixed seed makes the draws repeatable, so the tolerances cannot fail by chance from one
    // run to the next.
    Random::Seed(20261223);
    std::array<int, 3> counts{};
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        const FortuneWheelReward* reward = Wheel->GetRandomReward();
        ASSERT_NE(reward, nullptr);
        counts[static_cast<std::size_t>(reward - rewards.data())] += 1;
    }
    EXPECT_EQ(counts[1], 0);
    // A share of 0.25 over 4000 draws has a standard deviation of about 0.007, so 0.03 leaves more
    // than four of them on either side.
    EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.03);
    EXPECT_NEAR(counts[2] / double(draws), 0.75, 0.03);

    EditSettings(*Game, [](GameSettings& settings) {
        for (auto& reward : settings.FortuneWheelRewards)
            reward.Probability = 0;
    });
    EXPECT_EQ(Wheel->GetRandomReward(), nullptr);
}

TEST_F(FortuneWheelTest, CollectingPlaysTheSoundAndCreditsThePrize) {
    // Other tests collect without a media controller; this one adds it so that the sound can be
    // seen in the fake audio.
    Scene->Add<MediaController>("Media");
    SetCoins(*Game, 100);
    Wheel->CollectReward(Prize(RewardType::Coins, 20, 1));
    Wheel->CollectReward(Prize(RewardType::RevealLetterHints, 2, 1));
    EXPECT_EQ(Game->GameSave().Coins, 120);
    EXPECT_EQ(Game->GameSave().RevealLetterHints, 2);
    // Hints go to the save and to the statistics; both show the 2 collected.
    EXPECT_EQ(Game->Statistics().RevealLetterHintsCollected, 2);
    EXPECT_EQ(Audio.PlayedSounds,
              (std::vector<std::string>{"FortuneWheelRewarded", "FortuneWheelRewarded"}));
}

TEST_F(FortuneWheelTest, TheCollectionTimeIsStoredWithThePrizeAndReadAtTheNextLaunch) {
    FortuneWheelRepository repository(std::make_unique<PreferencesGameStorage>());
    EXPECT_FALSE(repository.GetFortuneWheelInfo().LastCollectedAt.has_value());
    // Stored with the prize, which is flushed at once: a restart cannot spin again.
    Wheel->CollectReward(Prize(RewardType::Coins, 20, 1));
    EXPECT_EQ(repository.GetFortuneWheelInfo().LastCollectedAt, DateTime(2026, 12, 23, 8, 0, 0));

    // The clock still reads 08:00, so the stored time leaves the whole twelve hours to wait.
    auto& relaunched = Scene->Add<FortuneWheelController>("Relaunched");
    EXPECT_EQ(relaunched.GetAvailability(), Availability::NotReadyYet);
}

}  // namespace
}  // namespace pw
