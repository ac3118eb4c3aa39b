#pragma once

#include "core/reward_type.h"

namespace pw {

// Something handed to the player: coins or free hints of one type.
struct Reward {
    RewardType Type = RewardType::Coins;
    int Amount = 0;
};

}  // namespace pw
