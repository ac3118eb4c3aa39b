#pragma once

#include "core/reward.h"

namespace pw {

// One sector of the fortune wheel; Probability is its weight in the draw.
struct FortuneWheelReward : Reward {
    int Probability = 1;
};

}  // namespace pw
