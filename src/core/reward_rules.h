#pragma once

#include <optional>

#include "core/reward.h"
#include "core/reward_info.h"

namespace pw {

class GameSave;
class GameSettings;
struct Statistics;

// The game controller's reward operations, over the economy it owns. With animations on,
// coins are added silently: the flying coins or stars update the displayed balance.
class RewardRules {
public:
    // Level-gift progress. Stages are used in order and the last repeats for every later
    // gift. Nothing when the settings hold no stage.
    static std::optional<RewardInfo> GetRewardInfo(const GameSettings& settings,
                                                   const GameSave& save,
                                                   const Statistics& statistics);
    // Pays the gift when its stage is reached; at most one per completed level.
    static bool TryGiveLevelGift(const RewardInfo& info, GameSave& save, bool animationsOn);
    // A completed rewarded video; gives the reward for the collect popup.
    static Reward OnVideoWatched(const GameSettings& settings, GameSave& save, bool animationsOn);
    // A collected fortune wheel prize. Nothing is stored here; the next save does it.
    static void OnFortuneWheelReward(const Reward& reward, GameSave& save, Statistics& statistics,
                                     bool animationsOn);
};

}  // namespace pw
