/*
 * Builds the shop card for a hint bundle: the common card first, then the offer's picture, then a
 * centred column of content rows, and last the parts shared with other cards. The rows and the
 * picture are stored in the card's PackageIAPItem, which is how its render code reaches them
 * later.
 */
#include "frame/palette.h"
#include "menus/iap_item_layout.h"
#include "menus/main_menu_screen_style.h"
#include "menus/package_iap_item.h"
#include "platform/engine/construction_scope.h"
#include "platform/ui/vertical_layout_group.h"

namespace pw {

using namespace menu_style;

namespace {

constexpr float LineHeight = 58.0f;

// The term decides the row's form, and just one of Text and Amount is set. A term gives a
// localized text whose "VALUE" parameter takes the amount, while an empty term gives a plain label
// holding the number itself. Code that fills a row has to check which of the two is there.
PackageIAPItem::ContentLine BuildLine(RectTransform& lines, const std::string& name,
                                      const std::string& icon, const std::string& term) {
    RectTransform& row = RectTransform::Create(name, lines);
    row.SetSizeDelta({IAPItemLayout::CardSize.x - 60.0f, LineHeight});
    RectTransform& iconRect =
        Placed("Icon", row, {0.0f, 0.5f}, {44.0f, 0.0f}, {54.0f, 54.0f}, CentrePivot);
    Picture(iconRect, Icon(icon));
    RectTransform& textRect = Stretched("Text", row, 84.0f, 0.0f, 10.0f, 0.0f);
    PackageIAPItem::ContentLine line;
    line.Row = &row.Owner();
    if (term.empty()) {
        Text& amount = StyledLabel(textRect, 40, Palette::SoftInk, TextAnchor::MiddleLeft);
        amount.SetText("0");
        line.Amount = &amount;
    } else {
        LocalizedText& text = Term(textRect, term, 40, Palette::SoftInk, TextAnchor::MiddleLeft);
        text.SetParameter("VALUE", "0");
        line.Text = &text;
    }
    return line;
}

}  // namespace

GameObject& BuildPackageIAPItem(GameObject* parent) {
    // Fields first, then Awake, as when a scene loads.
    ConstructionScope scope;
    RectTransform& card = IAPItemLayout::BuildCard("PackageIAPItem", parent);
    auto& item = card.Owner().AddComponent<PackageIAPItem>();

    RectTransform& iconRect =
        Placed("Icon", card, {0.5f, 1.0f}, {0.0f, -108.0f}, {150.0f, 150.0f}, {0.5f, 1.0f});
    item.Icon = &Picture(iconRect, "");

    // Room for three lines; fewer sit in its middle.
    RectTransform& lines =
        TopBand("Contents", card, 272.0f, 3.0f * LineHeight + 16.0f, 30.0f, 30.0f);
    auto& layout = lines.Owner().AddComponent<VerticalLayoutGroup>();
    // The band above allows for this spacing: three rows of 58 plus two gaps of 8 make 190. A
    // change here needs the 16 in that sum changed too.
    layout.Spacing = 8.0f;
    layout.ChildAlignment = TextAnchor::MiddleCenter;
    item.RevealLetterHints =
        BuildLine(lines, "RevealLetterHints", "lightbulb", "shop/revealletterhints");
    item.RemoveLetterHints =
        BuildLine(lines, "RemoveLetterHints", "eraser", "shop/removeletterhints");
    item.Coins = BuildLine(lines, "Coins", "coin", "");

    IAPItemLayout::BuildCommonParts(card, item);
    return card.Owner();
}

}  // namespace pw
