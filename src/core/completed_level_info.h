#pragma once

#include <memory>
#include <optional>

#include "core/reward_info.h"

namespace pw {

class Level;

// The summary of a just-completed level, read by the level-completed screen.
struct CompletedLevelInfo {
    explicit CompletedLevelInfo(std::shared_ptr<Level> completedLevel)
        : CompletedLevel(std::move(completedLevel)) {}

    std::shared_ptr<Level> CompletedLevel;
    // The album's next level; none after a daily level or when the album is now completed.
    std::shared_ptr<Level> NextLevel;
    int OriginalBalance = 0;  // coins before the level's coins were added
    int EarnedCoins = 0;
    // Level-gift progress after this completion; none after a daily level.
    std::optional<pw::RewardInfo> RewardInfo;
};

}  // namespace pw
