/*
 * Builds the letter keyboard in code: a panel stretched over its parent, carrying a
 * DedicatedKeyboard component and a fixed pool of 14 tiles. A tile is a shadow, a gradient face, a
 * letter and a button, stacked in that order and wired into a KeyboardLetterItem through plain
 * pointers. Tiles are made inactive and get no size here; the spacing, padding and tile list go to
 * the keyboard component.
 */
#include <string>

#include "frame/ui_button.h"
#include "gameplay_ui/dedicated_keyboard.h"
#include "gameplay_ui/keyboard_letter_item.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

// The look of the keyboard, as a scene would hold it.
constexpr int TileCount = 14;
constexpr float SpacingX = 14.0f;
constexpr float SpacingY = 18.0f;
constexpr LayoutPadding KeyboardPadding{16.0f, 16.0f, 10.0f, 10.0f};
constexpr int CornerRadius = 22;
constexpr int ShadowBlur = 12;
// The shadow rect grows by the blur width on every side, so the soft edge falls outside the tile's
// face.
constexpr float ShadowInset = static_cast<float>(ShadowBlur);
constexpr float ShadowDrop = 7.0f;
constexpr Color ShadowColor{0.0f, 0.0f, 0.0f, 0.32f};
constexpr Color TileTop{0.9294118f, 0.9294118f, 0.9294118f, 1.0f};
constexpr Color TileBottom{0.6901961f, 0.6901961f, 0.6901961f, 1.0f};
constexpr Color LetterColor{0.1038f, 0.1038f, 0.1038f, 1.0f};
constexpr Color TutorialLetterColor{0.93f, 0.45f, 0.0f, 1.0f};
// The letter fills about two thirds of the tile's height.
constexpr float TextInset = 0.16f;
constexpr int MaxFontSize = 96;

KeyboardLetterItem& MakeKeyboardLetter(RectTransform& keyboard, int index) {
    RectTransform& tile = RectTransform::Create("Key" + std::to_string(index), keyboard);
    tile.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    tile.SetPivot({0.5f, 0.5f});
    GameObject& object = tile.Owner();
    auto& group = object.AddComponent<CanvasGroup>();

    RectTransform& shadowRect = Stretched("Shadow", tile);
    // With an inset of 12 and a drop of 7 the offsets become (-12, -19) and (12, 5): 12 units
    // larger on every side, then moved 7 down.
    shadowRect.SetOffsetMin({-ShadowInset, -ShadowInset - ShadowDrop});
    shadowRect.SetOffsetMax({ShadowInset, ShadowInset - ShadowDrop});
    auto& shadow = shadowRect.Owner().AddComponent<UIImage>();
    shadow.SetSprite(SpriteCache::SoftShadow(CornerRadius, ShadowBlur));
    shadow.Type = UIImage::ImageType::Sliced;
    shadow.SetColor(ShadowColor);
    // The shadow reaches past the tile, so as a raycast target it could take taps meant for a
    // neighbour.
    shadow.RaycastTarget = false;

    RectTransform& backgroundRect = Stretched("Background", tile);
    auto& background = backgroundRect.Owner().AddComponent<UIImage>();
    background.SetSprite(SpriteCache::RoundedRect(CornerRadius));
    background.Type = UIImage::ImageType::Sliced;
    auto& gradient = backgroundRect.Owner().AddComponent<GradientEffect>();
    gradient.Start = TileTop;
    gradient.End = TileBottom;
    gradient.Dir = GradientEffect::Direction::Vertical;

    RectTransform& textRect = RectTransform::Create("Text", tile);
    // Anchors at 0.16 and 0.84 with a zero size delta keep the letter at 0.68 of the tile's height
    // whenever ChangeSize resizes the tile.
    textRect.SetAnchors({0.0f, TextInset}, {1.0f, 1.0f - TextInset});
    textRect.SetSizeDelta({0.0f, 0.0f});
    auto& text = textRect.Owner().AddComponent<Text>();
    text.Alignment = TextAnchor::MiddleCenter;
    text.Wrap = false;
    text.BestFit = true;
    text.MinFontSize = 16;
    text.MaxFontSize = MaxFontSize;
    text.FontSize = MaxFontSize;
    text.SetColor(LetterColor);

    auto& button = object.AddComponent<UIButton>();
    button.SetTargetGraphic(&background);
    button.Colors.Pressed = Color::FromBytes(205, 205, 205);
    // White adds no tint, so a tile whose button is disabled because its letter is on the board
    // keeps its normal face.
    button.Colors.Disabled = Color::White();

    auto& item = object.AddComponent<KeyboardLetterItem>();
    item.KeyboardLetterText = &text;
    item.Button = &button;
    item.TutorialLetterColor = TutorialLetterColor;
    item.Rect = &tile;
    item.OpacityGroup = &group;
    // The handler holds a plain pointer; the item and the button are components of the same
    // object.
    KeyboardLetterItem* bound = &item;
    button.OnClick += [bound] { bound->OnClick(); };
    object.SetActive(false);
    return item;
}

}  // namespace

DedicatedKeyboard& BuildDedicatedKeyboard(GameObject& parent) {
    RectTransform& rect = RectTransform::Create("Keyboard", &parent);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& group = rect.Owner().AddComponent<CanvasGroup>();
    auto& keyboard = rect.Owner().AddComponent<DedicatedKeyboard>();
    keyboard.SpacingX = SpacingX;
    keyboard.SpacingY = SpacingY;
    keyboard.Padding = KeyboardPadding;
    keyboard.OpacityGroup = &group;
    for (int i = 0; i < TileCount; ++i)
        keyboard.KeyboardLetterItems.push_back(&MakeKeyboardLetter(rect, i));
    return keyboard;
}

}  // namespace pw
