#pragma once

#include <string>

#include "core/gradient_info.h"
#include "frame/palette.h"
#include "gameplay_ui/top_bar.h"
#include "platform/engine/math.h"
#include "platform/ui/label_style.h"
#include "platform/ui/placement.h"
#include "platform/ui/text_anchor.h"

namespace pw {

class CoinBalanceText;
class GameObject;
class RectTransform;
class Text;
class UIButton;
class UIImage;

// The look shared by the game screen, its overlays and the level-completed
// screen: colours, fonts and the few pieces (cards, labels, icons, buttons)
// their layouts are made of.
class GameScreenStyle {
public:
    // A white rounded card with a soft shadow; returns the card's image.
    static UIImage& Card(RectTransform& rect, int radius, Color color = Palette::FrostedCard);
    // A rounded panel with a two-colour gradient.
    static UIImage& GradientPanel(RectTransform& rect, int radius, const GradientInfo& colours);
    static UIImage& Icon(RectTransform& rect, const std::string& sprite);
    // The full-screen picture layer under a screen's ambient effect; returns its
    // image, tinted per level by the screen.
    static UIImage& BackgroundLayer(RectTransform& root);
    // A button on the object, its target graphic the given image.
    static UIButton& Button(RectTransform& rect, UIImage* target);

    // The band across the top of a screen that holds its title and counters.
    static constexpr float TitleBarHeight = TopBar::Height;
    static RectTransform& TitleBar(RectTransform& content);
    // The right end of a title bar: the coin counter, which grows to the left
    // with the balance, and the shop button after it.
    struct CoinsAndShop {
        CoinBalanceText& Balance;
        RectTransform& Pill;
        RectTransform& Coin;  // where flying coins land
        UIButton& Shop;
    };
    static CoinsAndShop CoinCounterWithShop(RectTransform& bar);
    // The title, authored at `size` and `offset` from the bar's centre; it
    // gives way to the neighbours (either may be null) and shrinks its font
    // before it would touch them, and never drops the level number.
    static Text& Title(RectTransform& bar, Vector2 size, Vector2 offset, RectTransform* left,
                       RectTransform* right);
};

}  // namespace pw
