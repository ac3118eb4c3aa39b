#pragma once

#include "platform/engine/math.h"

namespace pw {

// The band across the top of every screen and the right end they share: the
// shop button at the edge and, before it, the coin counter whose coin is where
// flying coins land. Positions are from the top-right corner of the safe area.
struct TopBar {
    static constexpr float Height = 150.0f;
    static constexpr float ShopMargin = 22.0f;  // from the edge to the shop button
    static constexpr float ShopSide = 104.0f;
    static constexpr float CounterGap = 10.0f;  // between the counter and the shop button
    static constexpr float CoinInset = 50.0f;   // from the counter's right end to its coin's centre

    static constexpr Vector2 ShopCentre{-(ShopMargin + ShopSide / 2.0f), -Height / 2.0f};
    static constexpr float CounterRight = ShopMargin + ShopSide + CounterGap;
    static constexpr Vector2 CoinCentre{-(CounterRight + CoinInset), -Height / 2.0f};
};

}  // namespace pw
