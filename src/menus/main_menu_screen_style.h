#pragma once

#include <algorithm>
#include <string>

#include "core/gradient_info.h"
#include "frame/palette.h"
#include "frame/ui_button.h"
#include "gameplay_ui/coin_balance_text.h"
#include "gameplay_ui/top_bar.h"
#include "platform/engine/math.h"
#include "platform/services/paths.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/label_style.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw::menu_style {

// The shared look of the menu screens, as a scene would hold it: colours,
// fonts and the few shapes every card and button is made of.

inline constexpr int CardRadius = 28;
inline constexpr int ShadowBlur = 14;

inline std::string Icon(const std::string& name) {
    return "images/icons/" + name + ".png";
}

// A full-width band hanging `top` below the parent's top edge.
inline RectTransform& TopBand(const std::string& name, RectTransform& parent, float top,
                              float height, float left = 0.0f, float right = 0.0f) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetOffsetMin({left, -top - height});
    rect.SetOffsetMax({-right, -top});
    return rect;
}

inline UIImage& Panel(RectTransform& rect, Color color, int radius = CardRadius,
                      bool raycast = false) {
    auto& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(SpriteCache::RoundedRect(radius));
    image.Type = UIImage::ImageType::Sliced;
    image.SetColor(color);
    image.RaycastTarget = raycast;
    return image;
}

inline GradientEffect& Gradient(
    GameObject& object, const GradientInfo& gradient,
    GradientEffect::Direction direction = GradientEffect::Direction::Vertical) {
    auto& effect = object.AddComponent<GradientEffect>();
    effect.Start = gradient.StartColor;
    effect.End = gradient.EndColor;
    effect.Dir = direction;
    return effect;
}

// A soft shadow under a panel of the same rectangle, dropped a little.
inline UIImage& Shadow(RectTransform& parent, const std::string& name, int radius = CardRadius,
                       int blur = ShadowBlur, float drop = 8.0f, Color color = Palette::Shadow) {
    float inset = static_cast<float>(blur);
    RectTransform& rect = Stretched(name, parent, -inset, -inset - drop, -inset, -inset + drop);
    auto& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(SpriteCache::SoftShadow(radius, blur));
    image.Type = UIImage::ImageType::Sliced;
    image.SetColor(color);
    image.RaycastTarget = false;
    return image;
}

// A raised card on `rect`: its shadow and its rounded face as the first two
// children, so whatever is added after draws on top. Returns the face.
inline UIImage& Card(RectTransform& rect, Color color = Palette::Card, int radius = CardRadius,
                     bool raycast = false, float drop = 8.0f) {
    Shadow(rect, "Shadow", radius, ShadowBlur, drop);
    RectTransform& face = Stretched("Face", rect);
    return Panel(face, color, radius, raycast);
}

inline LocalizedText& Term(RectTransform& rect, const std::string& term, int size, Color color,
                           TextAnchor alignment, bool bold = true) {
    StyledLabel(rect, size, color, alignment, bold);
    auto& localized = rect.Owner().AddComponent<LocalizedText>();
    localized.SetTerm(term);
    return localized;
}

inline UIImage& Picture(RectTransform& rect, const std::string& assetPath,
                        bool preserveAspect = true) {
    auto& image = rect.Owner().AddComponent<UIImage>();
    if (!assetPath.empty()) image.SetSprite(assetPath);
    image.PreserveAspect = preserveAspect;
    image.RaycastTarget = false;
    return image;
}

// A round icon button of `size` at `position` from the anchor. The backing is
// opaque: the game's buttons show their face at full strength while enabled.
inline UIButton& IconButton(const std::string& name, RectTransform& parent, Vector2 anchor,
                            Vector2 position, float size, const std::string& icon,
                            Color backing = Color::White()) {
    RectTransform& rect = Placed(name, parent, anchor, position, {size, size}, CentrePivot);
    UIImage& face = Panel(rect, backing, static_cast<int>(size / 2.0f), true);
    RectTransform& iconRect =
        Stretched("Icon", rect, size * 0.16f, size * 0.16f, size * 0.16f, size * 0.16f);
    Picture(iconRect, Icon(icon));
    auto& button = rect.Owner().AddComponent<UIButton>();
    button.SetTargetGraphic(&face);
    button.SpamClickingProtection = true;
    return button;
}

// A wide gradient button with a label (and an optional icon before it).
inline UIButton& GradientButton(const std::string& name, RectTransform& rect,
                                const GradientInfo& gradient, const std::string& term,
                                const std::string& icon = "", int fontSize = 52) {
    rect.Owner().SetName(name);
    UIImage& face = Card(rect, Color::White(), 44, true, 10.0f);
    Gradient(face.Owner(), gradient);
    float left = 40.0f;
    if (!icon.empty()) {
        RectTransform& iconRect = RectTransform::Create("Icon", rect);
        iconRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        iconRect.SetSizeDelta({rect.SizeDelta().y * 0.56f, rect.SizeDelta().y * 0.56f});
        iconRect.SetAnchoredPosition({40.0f + rect.SizeDelta().y * 0.28f, 0.0f});
        Picture(iconRect, Icon(icon));
        left = 40.0f + rect.SizeDelta().y * 0.56f + 16.0f;
    }
    RectTransform& textRect = Stretched("Label", rect, left, 12.0f, 40.0f, 12.0f);
    Term(textRect, term, fontSize, Color::White(), TextAnchor::MiddleCenter);
    auto& button = rect.Owner().AddComponent<UIButton>();
    button.SetTargetGraphic(&face);
    button.SpamClickingProtection = true;
    return button;
}

// The coin counter of a screen's top bar: a pill that ends with the coin icon
// where the flying coins land (`iconPosition` from the panel's top-right
// corner), the balance before it.
inline constexpr float CoinPillWidth = 230.0f;
inline CoinBalanceText& CoinCounter(RectTransform& panel, Vector2 iconPosition) {
    constexpr float iconInset = TopBar::CoinInset;
    RectTransform& pill =
        Placed("Coins", panel, {1.0f, 1.0f}, {iconPosition.x + iconInset, iconPosition.y},
               {CoinPillWidth, 84.0f}, {1.0f, 0.5f});
    Panel(pill, Color{0.0f, 0.0f, 0.0f, 0.28f}, 42);
    RectTransform& iconRect =
        Placed("Icon", pill, {1.0f, 0.5f}, {-iconInset, 0.0f}, {84.0f, 84.0f}, CentrePivot);
    Picture(iconRect, Icon("coin"));
    RectTransform& textRect = Stretched("Balance", pill, 22.0f, 6.0f, 2.0f * iconInset, 6.0f);
    Text& balance = StyledLabel(textRect, 46, Color::White(), TextAnchor::MiddleRight);
    balance.SetText("0");
    auto& counter = pill.Owner().AddComponent<CoinBalanceText>();
    counter.CoinBalance = &balance;
    return counter;
}

// A vertically scrolling grid filling the parent below `top`: a masked view
// that takes drags anywhere on it, and content that grows with its cells.
struct ScrollingGrid {
    RectTransform& View;
    RectTransform& Content;
    ScrollRect& Scroll;
    GridLayoutGroup& Grid;
};
inline ScrollingGrid VerticalGrid(const std::string& name, RectTransform& parent, float top,
                                  LayoutPadding padding, Vector2 spacing, Vector2 cellSize) {
    RectTransform& view = Stretched(name, parent, 0.0f, 0.0f, 0.0f, top);
    auto& hitArea = view.Owner().AddComponent<UIImage>();
    hitArea.SetColor(Color::Clear());
    view.Owner().AddComponent<RectMask>();
    auto& scroll = view.Owner().AddComponent<ScrollRect>();
    scroll.Horizontal = false;
    scroll.Vertical = true;

    RectTransform& content = RectTransform::Create("Content", view);
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, 0.0f});
    auto& grid = content.Owner().AddComponent<GridLayoutGroup>();
    grid.Padding = padding;
    grid.Spacing = spacing;
    grid.CellSize = cellSize;
    grid.ChildAlignment = TextAnchor::UpperCenter;
    auto& fitter = content.Owner().AddComponent<ContentSizeFitter>();
    fitter.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll.SetContent(&content);
    scroll.SetViewport(&view);
    return {view, content, scroll, grid};
}

// The shop button at the far right of a top bar, after the coin counter.
inline constexpr Vector2 ShopButtonPosition = TopBar::ShopCentre;
inline constexpr float ShopButtonSize = TopBar::ShopSide;

}  // namespace pw::menu_style
