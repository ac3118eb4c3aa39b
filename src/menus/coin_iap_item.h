#pragma once

#include "menus/iap_item.h"

namespace pw {

class UIImage;

// A card offering coins: the offer's picture and the number of coins.
class CoinIAPItem : public IAPItem {
public:
    WeakRef<UIImage> Icon;
    WeakRef<Text> AmountText;

    void UpdateRender() override;
};

// One coin card under `parent`, ready for the shop's pool.
GameObject& BuildCoinIAPItem(GameObject* parent);

}  // namespace pw
