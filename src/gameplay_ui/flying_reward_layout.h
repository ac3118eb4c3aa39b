#pragma once

#include "frame/prefab.h"

namespace pw {

// The coin and the star that fly to the coin counter.
class FlyingRewardLayout {
public:
    static constexpr float CoinSize = 84.0f;
    static constexpr float StarSize = 96.0f;
    static Prefab Coin();
    static Prefab Star();
};

}  // namespace pw
