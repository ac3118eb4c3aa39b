#include "core/reward_rules.h"

#include <algorithm>

#include "core/game_save.h"
#include "core/game_settings.h"
#include "core/statistics.h"

namespace pw {

std::optional<RewardInfo> RewardRules::GetRewardInfo(const GameSettings& settings,
                                                     const GameSave& save,
                                                     const Statistics& statistics) {
    const auto& stages = settings.RewardStages;
    if (stages.empty()) return std::nullopt;
    int last = static_cast<int>(stages.size()) - 1;
    int received = std::max(save.RewardsReceived, 0);
    const RewardStageData& current = stages[std::min(last, received)];
    long long usedUp = 0;
    for (int k = 0; k < received; ++k)
        usedUp += stages[std::min(k, last)].RequiredLevels;
    RewardInfo info;
    info.Completed = static_cast<int>(statistics.CommonLevelsCompleted - usedUp);
    info.Required = current.RequiredLevels;
    info.Reward = current.RewardAmount;
    return info;
}

bool RewardRules::TryGiveLevelGift(const RewardInfo& info, GameSave& save, bool animationsOn) {
    if (!info.CanGetReward()) return false;
    save.AddCoins(info.Reward, !animationsOn);
    save.RewardsReceived += 1;
    return true;
}

Reward RewardRules::OnVideoWatched(const GameSettings& settings, GameSave& save,
                                   bool animationsOn) {
    save.AddCoins(settings.WatchVideoReward, !animationsOn);
    // The controller reports it and raises it for collecting.
    return Reward{RewardType::Coins, settings.WatchVideoReward};
}

void RewardRules::OnFortuneWheelReward(const Reward& reward, GameSave& save, Statistics& statistics,
                                       bool animationsOn) {
    switch (reward.Type) {
        case RewardType::Coins:
            save.AddCoins(reward.Amount, !animationsOn);
            // Analytics: the wheel-coins event with the amount.
            break;
        case RewardType::RevealLetterHints:
            save.RevealLetterHints += reward.Amount;
            statistics.RevealLetterHintsCollected += reward.Amount;
            // Analytics: the wheel-hints event with HintType::RevealLetter and the amount.
            break;
        case RewardType::RemoveLetterHints:
            save.RemoveLetterHints += reward.Amount;
            statistics.RemoveLetterHintsCollected += reward.Amount;
            // Analytics: the wheel-hints event with HintType::RemoveLetter and the amount.
            break;
        case RewardType::RevealWordHints:
            save.RevealWordHints += reward.Amount;
            statistics.RevealWordHintsCollected += reward.Amount;
            // Analytics: the wheel-hints event with HintType::RevealWord and the amount.
            break;
    }
    // The controller then refreshes the main menu's wheel button and shows
    // PopupNames.CollectReward with the reward.
}

}  // namespace pw
