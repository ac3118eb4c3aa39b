/*
 * Builds one cell of the album grid: the shared card, the locked-state parts on top of it, then
 * the button and the AlbumItem whose references point at the pieces. Locked and unlocked parts are
 * both created active, so AlbumItem::Setup has to run before the cell shows a single state.
 */
#include "frame/palette.h"
#include "frame/ui_button.h"
#include "menus/album_card.h"
#include "menus/album_item.h"
#include "menus/main_menu_screen_style.h"

namespace pw {

using namespace menu_style;

namespace {

constexpr float Border = 12.0f;
constexpr Color TapToUnlockBacking{0.12f, 0.12f, 0.18f, 0.72f};

}  // namespace

GameObject& BuildAlbumItem(GameObject* parent) {
    RectTransform& cell = RectTransform::Create("AlbumItem", parent);
    cell.Stretch();
    GameObject& object = cell.Owner();

    AlbumCardLook look;
    // The hint and the badge below are placed from the same constant, so they move along with the
    // card's border.
    look.Border = Border;
    look.Radius = CardRadius;
    AlbumCard card = BuildAlbumCard(cell, look);

    // Locked: the lock, the hint and perhaps a badge.
    RectTransform& lockRect = Placed("Lock", cell, {0.5f, 0.5f}, {0.0f, 22.0f}, {116.0f, 116.0f});
    Picture(lockRect, Icon("lock"));

    RectTransform& tapRect = RectTransform::Create("TapToUnlock", cell);
    tapRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    tapRect.SetPivot({0.5f, 0.0f});
    // The strip starts 26 in from either side and spans 22 to 78 above the bottom edge. That makes
    // it 56 high, so the panel radius of 28 rounds its ends fully.
    tapRect.SetOffsetMin({Border + 14.0f, Border + 10.0f});
    tapRect.SetOffsetMax({-Border - 14.0f, Border + 10.0f + 56.0f});
    Panel(tapRect, TapToUnlockBacking, 28);
    RectTransform& tapTextRect = Stretched("Text", tapRect, 14.0f, 4.0f, 14.0f, 4.0f);
    Term(tapTextRect, "album/taptounlock", 28, Color::White(), TextAnchor::MiddleCenter);

    // The badge sits 8 from the left edge and 20 below the top, in the corner opposite the
    // progress pill.
    RectTransform& badgeRect = Placed("Badge", cell, {0.0f, 1.0f}, {Border - 4.0f, -Border - 8.0f},
                                      {150.0f, 54.0f}, {0.0f, 1.0f});
    Panel(badgeRect, Color::White(), 27);
    GradientEffect& badgeGradient =
        Gradient(badgeRect.Owner(), GradientInfo{}, GradientEffect::Direction::Horizontal);
    RectTransform& badgeTextRect = Stretched("Text", badgeRect, 10.0f, 2.0f, 10.0f, 2.0f);
    LocalizedText& badgeText =
        Term(badgeTextRect, "", 28, Color::White(), TextAnchor::MiddleCenter);

    auto& button = object.AddComponent<UIButton>();
    // The pressed tint goes to the cover, since the card's face behind it is visible only as the
    // border.
    button.SetTargetGraphic(&card.Cover);
    button.Colors.Pressed = Color::FromBytes(210, 210, 210);

    auto& item = object.AddComponent<AlbumItem>();
    // AlbumItem passes over an unset reference silently, so a part not assigned here would simply
    // stay unfilled.
    item.Cover = &card.Cover;
    item.NamePanel = &card.NamePanel.Owner();
    item.Name = &card.Name;
    item.NameGradient = &card.NameGradient;
    item.TapToUnlock = &tapRect.Owner();
    item.ProgressPanel = &card.ProgressPanel.Owner();
    item.ProgressGradient = &card.ProgressGradient;
    item.ProgressText = &card.ProgressText;
    item.Badge = &badgeRect.Owner();
    item.BadgeText = &badgeText;
    item.BadgeGradient = &badgeGradient;
    item.LockIcon = &lockRect.Owner();
    return object;
}

}  // namespace pw
