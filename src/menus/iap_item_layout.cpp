/*
 * Builds the parts that offer cards share and stores references to them in the IAPItem, which
 * fills them later. BuildCard makes the bare card; BuildCommonParts then adds title, buy button
 * and badge, in that order, so that the badge covers the others where they meet. Texts start empty
 * or with a placeholder until IAPItem::UpdateRender writes the offer's values.
 */
#include "menus/iap_item_layout.h"
#include "frame/palette.h"

#include "frame/ui_constants.h"
#include "menus/iap_item.h"
#include "menus/main_menu_screen_style.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"

namespace pw {

using namespace menu_style;

namespace {

constexpr float BuyButtonHeight = 116.0f;
// Centred on a card 495 wide, the button leaves 57.5 at each side.
constexpr float BuyButtonWidth = 380.0f;

void BuildBadge(RectTransform& card, IAPItem& item) {
    // Over the card's top-left corner; it is drawn last, above the card's parts.
    RectTransform& badge =
        Placed("Badge", card, {0.0f, 1.0f}, {-14.0f, 20.0f}, {236.0f, 68.0f}, {0.0f, 1.0f});
    Shadow(badge, "Shadow", 34, 8, 4.0f);
    RectTransform& faceRect = Stretched("Face", badge);
    UIImage& face = Panel(faceRect, Color::White(), 34);
    item.BadgeGradient =
        &Gradient(face.Owner(), UIConstants::BlueGradient(), GradientEffect::Direction::Horizontal);
    RectTransform& textRect = Stretched("Text", badge, 20.0f, 6.0f, 20.0f, 6.0f);
    item.BadgeText = &Term(textRect, "", 34, Color::White(), TextAnchor::MiddleCenter);
    // Shadow, face and text are children of this object, so UpdateRender shows or hides the whole
    // badge by switching it alone.
    item.Badge = &badge.Owner();
}

void BuildBuyButton(RectTransform& card, IAPItem& item) {
    RectTransform& rect = Placed("Buy", card, {0.5f, 0.0f}, {0.0f, 34.0f},
                                 {BuyButtonWidth, BuyButtonHeight}, {0.5f, 0.0f});
    UIImage& face = Card(rect, Color::White(), 44, true, 8.0f);
    Gradient(face.Owner(), Palette::Play);
    Text& price = IAPItemLayout::CoinAndAmount(rect, 54, Color::White(), 76.0f);
    auto& button = rect.Owner().AddComponent<UIButton>();
    button.SetTargetGraphic(&face);
    button.SpamClickingProtection = true;
    item.PriceText = &price;
    item.BuyButton = &button;
}

}  // namespace

Text& IAPItemLayout::CoinAndAmount(RectTransform& rect, int fontSize, Color color, float coinSize) {
    RectTransform& row = Stretched("Row", rect);
    auto& layout = row.Owner().AddComponent<HorizontalLayoutGroup>();
    layout.Spacing = 12.0f;
    layout.ChildAlignment = TextAnchor::MiddleCenter;
    // The group sets its children's widths, so the coin needs the LayoutElement below to ask for
    // coinSize, while the amount's width of 0 gives way to what its text needs. That keeps the
    // pair centred as the number grows.
    layout.ChildControlWidth = true;
    RectTransform& coin = RectTransform::Create("Coin", row);
    coin.SetSizeDelta({coinSize, coinSize});
    Picture(coin, Icon("coin"));
    coin.Owner().AddComponent<LayoutElement>().PreferredSize = {coinSize, coinSize};
    RectTransform& valueRect = RectTransform::Create("Value", row);
    // The height follows the font: size 54 gives 75.6, close to the price's coin of 76.
    valueRect.SetSizeDelta({0.0f, static_cast<float>(fontSize) * 1.4f});
    Text& value = StyledLabel(valueRect, fontSize, color, TextAnchor::MiddleLeft);
    // Its width is its own: nothing to shrink or wrap.
    value.BestFit = false;
    value.Wrap = false;
    value.SetText("0");
    return value;
}

RectTransform& IAPItemLayout::BuildCard(const std::string& name, GameObject* parent) {
    RectTransform& card = RectTransform::Create(name, parent);
    card.SetSizeDelta(CardSize);
    Card(card, Palette::Card, CardRadius, false, 10.0f);
    return card;
}

void IAPItemLayout::BuildCommonParts(RectTransform& card, IAPItem& item) {
    RectTransform& title = TopBand("Title", card, 34.0f, 64.0f, 40.0f, 40.0f);
    item.Title = &Term(title, "", 44, Palette::Ink, TextAnchor::MiddleCenter);
    BuildBuyButton(card, item);
    BuildBadge(card, item);
}

}  // namespace pw
