/*
 * Renders the common card through the base class, then sets the coin icon and amount; both stay
 * unchanged when the product is missing or unavailable.
 */
#include "menus/coin_iap_item.h"

#include <string>

#include "menus/iap_product.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

void CoinIAPItem::UpdateRender() {
    IAPItem::UpdateRender();
    IAPProduct* product = Product();
    if (product == nullptr || !product->IsAvailable()) return;
    if (UIImage* icon = Icon.Get()) icon->SetSprite(product->Info.Icon);
    if (Text* amount = AmountText.Get())
        amount->SetText(std::to_string(product->Info.Reward.Coins));
}

}  // namespace pw
