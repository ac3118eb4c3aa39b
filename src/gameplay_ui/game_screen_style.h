#pragma once

#include <string>

#include "platform/engine/math.h"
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
    static constexpr Color Ink = Color::FromBytes(58, 42, 84);
    static constexpr Color SoftInk = Color::FromBytes(112, 96, 140);
    static constexpr Color CardColor = Color::FromBytes(255, 255, 255, 245);
    static constexpr Color Shadow = Color(0.16f, 0.08f, 0.22f, 0.28f);
    static constexpr Color AccentStart = Color::FromBytes(255, 196, 74);
    static constexpr Color AccentEnd = Color::FromBytes(246, 128, 48);
    static constexpr Color GreenStart = Color::FromBytes(122, 214, 104);
    static constexpr Color GreenEnd = Color::FromBytes(48, 152, 72);
    static constexpr Color BlueStart = Color::FromBytes(104, 170, 250);
    static constexpr Color BlueEnd = Color::FromBytes(72, 96, 206);

    static std::string BoldFont();
    static std::string MediumFont();

    // A rectangle anchored at one point of its parent (0..1 each way), with its
    // pivot there too, `offset` from it.
    static RectTransform& Place(const std::string& name, RectTransform& parent, Vector2 anchor,
                                Vector2 size, Vector2 offset = {});
    // A white rounded card with a soft shadow; returns the card's image.
    static UIImage& Card(RectTransform& rect, int radius, Color color = CardColor);
    // A rounded panel with a two-colour gradient.
    static UIImage& GradientPanel(RectTransform& rect, int radius, Color start, Color end);
    static Text& Label(RectTransform& rect, int size, Color color, TextAnchor alignment,
                       bool bold = true);
    static UIImage& Icon(RectTransform& rect, const std::string& sprite);
    // The full-screen picture layer under a screen's ambient effect; returns its
    // image, tinted per level by the screen.
    static UIImage& BackgroundLayer(RectTransform& root);
    // A button on the object, its target graphic the given image.
    static UIButton& Button(RectTransform& rect, UIImage* target);

    // The band across the top of a screen that holds its title and counters.
    static constexpr float TitleBarHeight = 150.0f;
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
