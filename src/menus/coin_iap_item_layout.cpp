/*
 * Builds one coin card from the shared card parts, adding a halo, an icon and an amount row that
 * CoinIAPItem fills in later.
 */
#include "frame/palette.h"
#include "menus/coin_iap_item.h"
#include "menus/iap_item_layout.h"
#include "menus/main_menu_screen_style.h"
#include "platform/engine/construction_scope.h"

namespace pw {

using namespace menu_style;

GameObject& BuildCoinIAPItem(GameObject* parent) {
    // Fields first, then Awake, as when a scene loads.
    ConstructionScope scope;
    RectTransform& card = IAPItemLayout::BuildCard("CoinIAPItem", parent);
    auto& item = card.Owner().AddComponent<CoinIAPItem>();

    RectTransform& halo =
        Placed("Halo", card, {0.5f, 1.0f}, {0.0f, -112.0f}, {220.0f, 220.0f}, {0.5f, 1.0f});
    // The radius of 110 is half the halo's size, which makes it a circle. Its centre lies at 112 +
    // 110 = 222, the same as the icon's at 126 + 96.
    Panel(halo, Color::FromBytes(255, 243, 205), 110);
    RectTransform& iconRect =
        Placed("Icon", card, {0.5f, 1.0f}, {0.0f, -126.0f}, {192.0f, 192.0f}, {0.5f, 1.0f});
    item.Icon = &Picture(iconRect, "");

    RectTransform& amountRow = TopBand("Amount", card, 350.0f, 84.0f, 40.0f, 40.0f);
    Text& amount = IAPItemLayout::CoinAndAmount(amountRow, 58, Palette::Ink, 70.0f);
    item.AmountText = &amount;

    IAPItemLayout::BuildCommonParts(card, item);
    return card.Owner();
}

}  // namespace pw
