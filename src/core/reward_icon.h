#pragma once

#include <string>

#include "core/reward_type.h"

namespace pw {

// The picture drawn for rewards of one type; Sprite is an asset-relative image path.
struct RewardIcon {
    pw::RewardType RewardType = pw::RewardType::Coins;
    std::string Sprite;
};

}  // namespace pw
