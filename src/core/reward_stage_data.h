#pragma once

namespace pw {

// One level-gift stage: complete RequiredLevels album levels, receive RewardAmount coins.
struct RewardStageData {
    int RequiredLevels = 0;
    int RewardAmount = 0;
};

}  // namespace pw
