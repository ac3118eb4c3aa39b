/*
 * Builds the answer board's objects and the template for its letter cells. BuildWordBoard creates
 * the board, hands it the constants below and stores MakeBoardLetter as a callback, so no cell
 * exists until the board calls it. A cell is a root with the opacity group, the button and the
 * BoardLetterItem, plus a Content child in which shadow, background, marker and text are stacked
 * from back to front.
 */
#include "frame/ui_button.h"
#include "gameplay_ui/board_letter_item.h"
#include "gameplay_ui/word_board.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

// The look of the board, as a scene would hold it.
constexpr float SpacingX = 10.0f;
constexpr float SpacingY = 14.0f;
constexpr float MaxLetterSize = 118.0f;
constexpr LayoutPadding BoardPadding{10.0f, 10.0f, 12.0f, 12.0f};
constexpr int CornerRadius = 18;
constexpr int ShadowBlur = 10;
// The shadow outgrows the cell by the blur width on each side, which leaves its soft rim room
// outside the cell's edge.
constexpr float ShadowInset = static_cast<float>(ShadowBlur);
constexpr float ShadowDrop = 5.0f;
constexpr Color ShadowColor{0.0f, 0.0f, 0.0f, 0.38f};
constexpr Color MarkerColor{1.0f, 1.0f, 1.0f, 0.95f};

// Board heights by number of words: a row of the largest cells plus the gaps.
const std::vector<WordBoard::WordBoardSize> BoardSizes{
    {1, 150.0f}, {2, 270.0f}, {3, 390.0f}, {4, 500.0f}};

BoardLetterItem& MakeBoardLetter(GameObject& board) {
    RectTransform& cell = RectTransform::Create("Letter", &board);
    cell.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cell.SetPivot({0.5f, 0.5f});
    GameObject& object = cell.Owner();
    auto& group = object.AddComponent<CanvasGroup>();

    RectTransform& content = Stretched("Content", cell);

    RectTransform& shadowRect = Stretched("Shadow", content);
    // With an inset of 10 and a drop of 5 the offsets are (-10, -15) and (10, 5): the shadow
    // reaches 15 units below the cell, 5 above it and 10 to either side.
    shadowRect.SetOffsetMin({-ShadowInset, -ShadowInset - ShadowDrop});
    shadowRect.SetOffsetMax({ShadowInset, ShadowInset - ShadowDrop});
    auto& shadow = shadowRect.Owner().AddComponent<UIImage>();
    shadow.SetSprite(SpriteCache::SoftShadow(CornerRadius, ShadowBlur));
    shadow.Type = UIImage::ImageType::Sliced;
    shadow.SetColor(ShadowColor);
    // The shadow reaches past the cell, so as a raycast target it could catch taps meant for a
    // neighbour.
    shadow.RaycastTarget = false;

    RectTransform& backgroundRect = Stretched("Background", content);
    auto& background = backgroundRect.Owner().AddComponent<UIImage>();
    background.SetSprite(SpriteCache::RoundedRect(CornerRadius));
    background.Type = UIImage::ImageType::Sliced;
    auto& gradient = backgroundRect.Owner().AddComponent<GradientEffect>();
    gradient.Dir = GradientEffect::Direction::Vertical;

    RectTransform& markerRect = RectTransform::Create("CurrentLetter", content);
    // The anchors alone size the marker, so it scales with the cell: at a side of 118 it is about
    // 47 wide and 7 high.
    markerRect.SetAnchors({0.3f, 0.1f}, {0.7f, 0.16f});
    markerRect.SetSizeDelta({0.0f, 0.0f});
    auto& marker = markerRect.Owner().AddComponent<UIImage>();
    marker.SetSprite(SpriteCache::RoundedRect(4));
    marker.Type = UIImage::ImageType::Sliced;
    marker.SetColor(MarkerColor);
    marker.RaycastTarget = false;
    markerRect.Owner().SetActive(false);

    RectTransform& textRect = Stretched("Text", content);
    auto& text = textRect.Owner().AddComponent<Text>();
    text.Alignment = TextAnchor::MiddleCenter;
    text.Wrap = false;
    text.SetColor(Color::White());

    auto& button = object.AddComponent<UIButton>();
    button.SetTargetGraphic(&background);
    button.Colors.Pressed = Color::FromBytes(215, 215, 215);

    auto& item = object.AddComponent<BoardLetterItem>();
    item.Rect = &cell;
    item.OpacityGroup = &group;
    item.UIContainer = &content;
    item.BackgroundGradient = &gradient;
    item.Button = &button;
    item.LetterText = &text;
    item.BackgroundImage = &background;
    item.CurrentLetterIcon = &markerRect.Owner();
    // Item and button are components of one object, so the raw pointer is held by a handler that
    // goes away with the item.
    BoardLetterItem* bound = &item;
    button.OnClick += [bound] { bound->OnClick(); };
    return item;
}

}  // namespace

WordBoard& BuildWordBoard(GameObject& parent, float sideMargin) {
    RectTransform& rect = RectTransform::Create("WordBoard", &parent);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    // The top edge is the pivot, so a later height change moves only the bottom edge. Until
    // Initialize sets the height, the board has that of the first table entry, 150, which means
    // the table must not be empty.
    rect.SetOffsetMin({sideMargin, -BoardSizes.front().BoardHeight});
    rect.SetOffsetMax({-sideMargin, 0.0f});

    auto& container = rect.Owner().AddComponent<LayoutElement>();
    auto& board = rect.Owner().AddComponent<WordBoard>();
    board.SpacingX = SpacingX;
    board.SpacingY = SpacingY;
    board.Padding = BoardPadding;
    board.MaxLetterSize = MaxLetterSize;
    board.Container = &container;
    board.BoardLetterTemplate = MakeBoardLetter;
    board.SetWordBoardSizes(BoardSizes);
    return board;
}

}  // namespace pw
