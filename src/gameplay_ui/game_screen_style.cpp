/*
 * Builds the shared pieces of the screens as object trees in code. The builders create or take
 * RectTransforms, attach UI components to their objects and return references the caller can go on
 * adjusting. Larger pieces rest on smaller ones: the coin counter with its shop button combines a
 * Card, a GradientPanel, two Icons and a Button. A title bar has to exist first, because the
 * counter and the title are placed inside it. No state is kept between calls.
 */
#include "gameplay_ui/game_screen_style.h"
#include "frame/palette.h"

#include <algorithm>

#include "frame/ui_button.h"
#include "gameplay_ui/coin_balance_text.h"
#include "gameplay_ui/top_bar.h"
#include "gameplay_ui/ui_controller.h"
#include "platform/services/paths.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/cover_fitter.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/keep_between.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

// The title bar's right end, from the edge inwards.
constexpr float ShopMargin = TopBar::ShopMargin;
constexpr float ShopSide = TopBar::ShopSide;
constexpr float ShopIconSide = 66.0f;
constexpr Vector2 PillSize{220.0f, 92.0f};
// Half the height, 46, so both ends of the pill are full half circles.
constexpr float PillRadius = PillSize.y / 2.0f;
constexpr float CoinSide = 76.0f;
// Subtracting half the coin, 38, turns a distance to the coin's centre into a distance to its
// right edge.
constexpr float CoinInset = TopBar::CoinInset - CoinSide / 2.0f;  // from the pill's right end
// The balance sits between the pill's rounded start and the coin.
constexpr float AmountLeftPadding = 30.0f;
// Leaves 12 units between the number and the coin's left edge; the sum comes to TopBar::CoinInset
// + 38 + 12.
constexpr float AmountRightPadding = CoinInset + CoinSide + 12.0f;
constexpr float PillWidthForLongBalances = 300.0f;
// Titles shrink to this size before giving up letters; still easy to read.
constexpr int TitleFontSize = 58;
constexpr int TitleMinFontSize = 34;
constexpr float TitleGap = 16.0f;

}  // namespace

// Anchored to both top corners with a width delta of 0, the bar follows the parent's width, and
// the top pivot makes its fixed height hang downwards.
RectTransform& GameScreenStyle::TitleBar(RectTransform& content) {
    RectTransform& bar = RectTransform::Create("TitleBar", content);
    bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar.SetPivot({0.5f, 1.0f});
    bar.SetSizeDelta({0.0f, TitleBarHeight});
    return bar;
}

// The layout group measures the number plus its paddings and the fitter makes the pill that wide,
// so the number alone drives the width. Everything else in the pill has to opt out of the layout.
GameScreenStyle::CoinsAndShop GameScreenStyle::CoinCounterWithShop(RectTransform& bar) {
    RectTransform& pill =
        Placed("Coins", bar, {1.0f, 0.5f}, {-TopBar::CounterRight, 0.0f}, PillSize);
    Card(pill, static_cast<int>(PillRadius));
    HorizontalLayoutGroup& row = pill.Owner().AddComponent<HorizontalLayoutGroup>();
    row.Padding = LayoutPadding{AmountLeftPadding, AmountRightPadding, 0.0f, 0.0f};
    row.ChildAlignment = TextAnchor::MiddleRight;
    row.ChildControlWidth = true;
    row.ChildControlHeight = true;
    ContentSizeFitter& fitter = pill.Owner().AddComponent<ContentSizeFitter>();
    fitter.HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    // At this point the children are the shadow and face that Card made. The loop must run before
    // the amount is created, or the number would be ignored too and stop widening the pill.
    for (GameObject* child : pill.Owner().Children()) {
        child->AddComponent<LayoutElement>().IgnoreLayout = true;
    }
    RectTransform& amount = RectTransform::Create("Amount", pill);
    Text& amountText = StyledLabel(amount, 50, Palette::PlumInk, TextAnchor::MiddleRight);
    // The font stays at 50 on a single line, since the pill widens for a longer balance instead of
    // the text shrinking.
    amountText.BestFit = false;
    amountText.Wrap = false;
    amountText.SetText("0");
    RectTransform& coin =
        Placed("CoinIcon", pill, {1.0f, 0.5f}, {-CoinInset, 0.0f}, {CoinSide, CoinSide});
    // The coin sits in the space reserved by the right padding, so the layout must not give it a
    // slot of its own.
    coin.Owner().AddComponent<LayoutElement>().IgnoreLayout = true;
    Icon(coin, "images/icons/coin.png");
    CoinBalanceText& balance = pill.Owner().AddComponent<CoinBalanceText>();
    balance.CoinBalance.Reset(&amountText);
    balance.ParentFitter.Reset(&fitter);
    balance.UnconstrainedParentWidth = PillWidthForLongBalances;

    RectTransform& shop =
        Placed("Shop", bar, {1.0f, 0.5f}, {-ShopMargin, 0.0f}, {ShopSide, ShopSide});
    // A radius of half the side turns the square panel into a disc.
    UIImage& shopFace = GradientPanel(shop, static_cast<int>(ShopSide / 2.0f), Palette::Amber);
    RectTransform& shopIcon = Placed("Icon", shop, {0.5f, 0.5f}, {}, {ShopIconSide, ShopIconSide});
    Icon(shopIcon, "images/icons/shop.png");
    return {balance, pill, coin, Button(shop, &shopFace)};
}

// The font may drop from 58 to 34, and KeepBetween holds a gap of 16 to the neighbours.
Text& GameScreenStyle::Title(RectTransform& bar, Vector2 size, Vector2 offset,
                             RectTransform* left, RectTransform* right) {
    RectTransform& title = Placed("Title", bar, {0.5f, 0.5f}, offset, size);
    Text& text = StyledLabel(title, TitleFontSize, Palette::PlumInk, TextAnchor::MiddleCenter);
    text.MinFontSize = TitleMinFontSize;
    text.Wrap = false;
    text.KeepsLastWord = true;
    KeepBetween& between = title.Owner().AddComponent<KeepBetween>();
    between.Left.Reset(left);
    between.Right.Reset(right);
    between.Gap = TitleGap;
    return text;
}

UIImage& GameScreenStyle::BackgroundLayer(RectTransform& root) {
    RectTransform& layer = RectTransform::Create("Background", root);
    layer.Stretch();
    Canvas& canvas = layer.Owner().AddComponent<Canvas>();
    // Gives the layer its own sorting order, so its depth doesn't depend on where it sits among
    // the root's children.
    canvas.OverrideSorting = true;
    canvas.SortingOrder = UIController::BackgroundSortingOrder;
    RectTransform& background = RectTransform::Create("Image", layer);
    UIImage& image = background.Owner().AddComponent<UIImage>();
    background.Owner().AddComponent<CoverFitter>();
    // Only a starting tint; no sprite is set here, so the caller supplies the picture through the
    // returned image.
    image.SetColor(Color::FromBytes(255, 236, 214));
    return image;
}

// Shadow and face are separate children, created in that order so the face draws over the shadow.
// The rect's own object gets no image, and recolouring the returned one leaves the shadow alone.
UIImage& GameScreenStyle::Card(RectTransform& rect, int radius, Color color) {
    constexpr float Blur = 22.0f;
    RectTransform& shadow = RectTransform::Create("Shadow", rect);
    // Negative insets push the shadow 22 units past the card. The 8 makes one side 30 and the
    // opposite one 14, which shifts the shadow without changing its size.
    shadow.Stretch(-Blur, -Blur - 8.0f, -Blur, -Blur + 8.0f);
    UIImage& shadowImage = shadow.Owner().AddComponent<UIImage>();
    shadowImage.SetSprite(SpriteCache::SoftShadow(radius, static_cast<int>(Blur)));
    shadowImage.Type = UIImage::ImageType::Sliced;
    shadowImage.SetColor(Palette::PlumShadow);
    shadowImage.RaycastTarget = false;

    RectTransform& face = RectTransform::Create("Face", rect);
    face.Stretch();
    UIImage& image = face.Owner().AddComponent<UIImage>();
    image.SetSprite(SpriteCache::RoundedRect(radius));
    image.Type = UIImage::ImageType::Sliced;
    image.SetColor(color);
    return image;
}

// Unlike Card, this puts the image on the rect's own object, next to the gradient effect that
// colours it.
UIImage& GameScreenStyle::GradientPanel(RectTransform& rect, int radius,
                                        const GradientInfo& colours) {
    UIImage& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(SpriteCache::RoundedRect(radius));
    image.Type = UIImage::ImageType::Sliced;
    GradientEffect& gradient = rect.Owner().AddComponent<GradientEffect>();
    gradient.Start = colours.StartColor;
    gradient.End = colours.EndColor;
    return image;
}

UIImage& GameScreenStyle::Icon(RectTransform& rect, const std::string& sprite) {
    UIImage& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(sprite);
    image.PreserveAspect = true;
    // Touches pass through the icon to whatever lies beneath, such as the shop button's face.
    image.RaycastTarget = false;
    return image;
}

UIButton& GameScreenStyle::Button(RectTransform& rect, UIImage* target) {
    UIButton& button = rect.Owner().AddComponent<UIButton>();
    // With a null target the button keeps the graphic it was created with.
    if (target != nullptr) button.SetTargetGraphic(target);
    return button;
}

}  // namespace pw
