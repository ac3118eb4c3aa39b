#pragma once

#include <algorithm>

namespace pw {

// Progress toward the next level gift.
struct RewardInfo {
    int Completed = 0;  // album levels completed toward the current stage
    int Required = 0;   // album levels the current stage asks for
    int Reward = 0;     // the current stage's coins

    bool CanGetReward() const { return Completed >= Required; }
    float Progress() const { return GetProgress(Completed); }
    float GetProgress(int found) const {
        // A stage asking for no levels is complete at once.
        if (Required <= 0) return 1.0f;
        return static_cast<float>(std::min(found, Required)) / static_cast<float>(Required);
    }
};

}  // namespace pw
