/*
 * Checks the rules that pay out coins and hints, and the save that holds them. GetRewardInfo
 * combines the settings' stages, the gifts already received and the completed album levels into
 * the current progress, and TryGiveLevelGift turns a full one into coins. Video and fortune wheel
 * rewards go into the same save. Each payment can raise the coins event or hold it back while an
 * animation is to show the change, so the tests check the balance and the event separately.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/economy_events.h"
#include "core/game_save.h"
#include "core/game_settings.h"
#include "core/reward_rules.h"
#include "core/statistics.h"

namespace pw {
namespace {

// Records the balances raised on the coins event while alive.
class CoinsListener {
public:
    CoinsListener() {
        _token = EconomyEvents::OnCoinsChanged +=
            [this](std::optional<int> coins) { Heard.push_back(coins); };
    }
    // The handler captures this, so it has to be removed before the listener goes away.
    ~CoinsListener() { EconomyEvents::OnCoinsChanged -= _token; }

    std::vector<std::optional<int>> Heard;

private:
    EventToken _token;
};

GameSettings WithStages(std::vector<RewardStageData> stages) {
    GameSettings settings;
    settings.RewardStages = std::move(stages);
    return settings;
}

// Completes album levels one by one the way the controller books them, and returns the
// completed-level counts at which a gift was paid.
std::vector<int> GiftLevels(const GameSettings& settings, int levels, GameSave& save) {
    Statistics stats;
    std::vector<int> gifts;
    for (int level = 1; level <= levels; ++level) {
        stats.CommonLevelsCompleted = level;
        // Read afresh for each level, because a paid gift raises RewardsReceived and that moves
        // the progress on to the next stage.
        auto info = RewardRules::GetRewardInfo(settings, save, stats);
        if (info && RewardRules::TryGiveLevelGift(*info, save, true)) gifts.push_back(level);
    }
    return gifts;
}

TEST(RewardRulesTest, StagesAreUsedInOrderThenTheLastRepeats) {
    GameSettings settings = WithStages({{3, 50}, {5, 100}});
    GameSave save(0, 0, 0, 0, 0);
    // The first gift needs 3 levels, and each later one needs 5 more: 3, 8, 13, 18. The next would
    // come at 23, beyond the 20 played.
    EXPECT_EQ(GiftLevels(settings, 20, save), (std::vector<int>{3, 8, 13, 18}));
    EXPECT_EQ(save.RewardsReceived, 4);
    EXPECT_EQ(save.Coins, 50 + 3 * 100);
}

TEST(RewardRulesTest, ASingleStageRepeats) {
    GameSave save(0, 0, 0, 0, 0);
    EXPECT_EQ(GiftLevels(WithStages({{4, 30}}), 12, save), (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(save.Coins, 90);
}

TEST(RewardRulesTest, ProgressTowardTheCurrentStage) {
    GameSettings settings = WithStages({{3, 50}, {5, 100}});
    GameSave save(0, 0, 0, 0, 0);
    Statistics stats;
    stats.CommonLevelsCompleted = 2;
    stats.DailyPuzzlesCompleted = 9;  // daily puzzles do not count
    auto info = RewardRules::GetRewardInfo(settings, save, stats);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Completed, 2);
    EXPECT_EQ(info->Required, 3);
    EXPECT_EQ(info->Reward, 50);
    EXPECT_NEAR(info->Progress(), 2.0f / 3.0f, 1e-6f);
    EXPECT_FALSE(info->CanGetReward());

    stats.CommonLevelsCompleted = 4;
    save.RewardsReceived = 1;
    info = RewardRules::GetRewardInfo(settings, save, stats);
    // Levels spent on earlier gifts are taken off: 4 completed minus the 3 of the first stage
    // leaves 1 of 5.
    EXPECT_EQ(info->Completed, 1);
    EXPECT_EQ(info->Required, 5);
    EXPECT_EQ(info->Reward, 100);
}

TEST(RewardRulesTest, ProgressNeverExceedsOne) {
    RewardInfo info{7, 5, 100};
    EXPECT_TRUE(info.CanGetReward());
    EXPECT_FLOAT_EQ(info.Progress(), 1.0f);
    // GetProgress measures the count it is given and not Completed: 2 of 5 is 0.4.
    EXPECT_FLOAT_EQ(info.GetProgress(2), 0.4f);
}

TEST(RewardRulesTest, NoStagesMeansNoGifts) {
    GameSave save(0, 0, 0, 0, 0);
    // With no stages there is no value at all, so callers must test the result before reading it.
    EXPECT_FALSE(RewardRules::GetRewardInfo(GameSettings{}, save, Statistics{}).has_value());
    EXPECT_TRUE(GiftLevels(GameSettings{}, 10, save).empty());
}

TEST(RewardRulesTest, GiftNotifiesOnlyWithoutAnimations) {
    GameSave save(0, 10, 0, 0, 0);
    CoinsListener listener;
    // The coins are added here too, raising 10 to 60. Only the event is held back, as the next
    // payment shows by reporting 110.
    RewardRules::TryGiveLevelGift(RewardInfo{3, 3, 50}, save, true);
    EXPECT_TRUE(listener.Heard.empty());
    RewardRules::TryGiveLevelGift(RewardInfo{3, 3, 50}, save, false);
    EXPECT_EQ(listener.Heard, (std::vector<std::optional<int>>{110}));
}

TEST(GameSaveTest, CoinsChangeWithOrWithoutNotification) {
    GameSave save(0, 100, 0, 0, 0);
    CoinsListener listener;
    save.AddCoins(5, false);
    save.RemoveCoins(20, false);
    EXPECT_EQ(save.Coins, 85);
    EXPECT_TRUE(listener.Heard.empty());
    save.AddCoins(15, true);
    save.RemoveCoins(100, true);
    // The event carries the new balance and not the change: 85 + 15 gives 100, and removing 100
    // gives 0.
    EXPECT_EQ(listener.Heard, (std::vector<std::optional<int>>{100, 0}));
}

TEST(GameSaveTest, ConstructorOrderAndHintAmounts) {
    // Five different values, so that two swapped constructor arguments would show up below.
    GameSave save(1, 2, 3, 4, 5);
    EXPECT_EQ(save.RewardsReceived, 1);
    EXPECT_EQ(save.Coins, 2);
    EXPECT_EQ(save.GetHintAmount(HintType::RevealLetter), 3);
    EXPECT_EQ(save.GetHintAmount(HintType::RemoveLetter), 4);
    EXPECT_EQ(save.GetHintAmount(HintType::RevealWord), 5);
    // The save's constructor takes no stock for Shuffle, and asking for it gives 0 instead of
    // failing.
    EXPECT_EQ(save.GetHintAmount(HintType::Shuffle), 0);
}

TEST(RewardRulesTest, VideoPaysTheSettingsReward) {
    GameSettings settings;
    GameSave save(0, 10, 0, 0, 0);
    CoinsListener listener;
    Reward reward = RewardRules::OnVideoWatched(settings, save, true);
    EXPECT_EQ(reward.Type, RewardType::Coins);
    // The settings are left at their defaults, so this 50 is the default video reward. A change of
    // that default has to be carried over to the sums below.
    EXPECT_EQ(reward.Amount, 50);
    EXPECT_EQ(save.Coins, 60);
    EXPECT_TRUE(listener.Heard.empty());
    RewardRules::OnVideoWatched(settings, save, false);
    EXPECT_EQ(listener.Heard, (std::vector<std::optional<int>>{110}));
}

// Pairs a wheel reward with the hint stock it must raise.
struct WheelCase {
    RewardType type;
    HintType hint;
};

class WheelRewardTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelRewardTest, HintRewardsRaiseStockAndCollectedCount) {
    // Each stock starts at 1 while the collected counts start at 0, so a reward of 2 gives 3 in
    // stock but 2 collected. Mixing up the two counters would fail.
    GameSave save(0, 10, 1, 1, 1);
    Statistics stats;
    CoinsListener listener;
    RewardRules::OnFortuneWheelReward(Reward{GetParam().type, 2}, save, stats, false);
    EXPECT_EQ(save.GetHintAmount(GetParam().hint), 3);
    EXPECT_EQ(stats.GetHintsCollected(GetParam().hint), 2);
    EXPECT_EQ(save.Coins, 10);
    // Animations are off here, so a coins event would have been heard if a hint reward raised one.
    EXPECT_TRUE(listener.Heard.empty());
    // The other two hint types must keep their starting values, which catches a reward booked to
    // the wrong type.
    for (HintType other : {HintType::RevealLetter, HintType::RemoveLetter, HintType::RevealWord}) {
        if (other == GetParam().hint) continue;
        EXPECT_EQ(save.GetHintAmount(other), 1);
        EXPECT_EQ(stats.GetHintsCollected(other), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, WheelRewardTest,
    ::testing::Values(WheelCase{RewardType::RevealLetterHints, HintType::RevealLetter},
                      WheelCase{RewardType::RemoveLetterHints, HintType::RemoveLetter},
                      WheelCase{RewardType::RevealWordHints, HintType::RevealWord}));

TEST(RewardRulesTest, WheelCoinsNotifyOnlyWithoutAnimations) {
    GameSave save(0, 10, 0, 0, 0);
    Statistics stats;
    CoinsListener listener;
    RewardRules::OnFortuneWheelReward(Reward{RewardType::Coins, 25}, save, stats, true);
    EXPECT_EQ(save.Coins, 35);
    EXPECT_TRUE(listener.Heard.empty());
    RewardRules::OnFortuneWheelReward(Reward{RewardType::Coins, 25}, save, stats, false);
    // The list holds a single entry, 60, since the first payment raised the balance from 10 to 35
    // without an event.
    EXPECT_EQ(listener.Heard, (std::vector<std::optional<int>>{60}));
    EXPECT_EQ(stats.GetHintsCollected(HintType::Shuffle), 0);
}

}  // namespace
}  // namespace pw
