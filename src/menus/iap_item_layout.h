#pragma once

#include <string>

#include "platform/engine/math.h"

namespace pw {

class GameObject;
class IAPItem;
class RectTransform;
class Text;

// What every offer card is made of: a raised white card, an optional corner
// badge, the offer's name at the top and the buy button with the price at the
// bottom. The coin and package cards add their middle part.
class IAPItemLayout {
public:
    static constexpr Vector2 CardSize{495.0f, 620.0f};

    // The card's object under `parent` (a rectangle of CardSize).
    static RectTransform& BuildCard(const std::string& name, GameObject* parent);
    // Fills in the parts every card has and points `item` at them.
    static void BuildCommonParts(RectTransform& card, IAPItem& item);
    // A coin and an amount side by side, centred together in `rect` whatever
    // the amount's length. Returns the amount.
    static Text& CoinAndAmount(RectTransform& rect, int fontSize, Color color, float coinSize);
};

}  // namespace pw
