#include "frame/palette.h"
#include "frame/ui_button.h"
#include "menus/album_item.h"
#include "menus/main_menu_screen_style.h"

namespace pw {

using namespace menu_style;

namespace {

constexpr float Border = 12.0f;
constexpr float NameHeight = 72.0f;
constexpr Color TapToUnlockBacking{0.12f, 0.12f, 0.18f, 0.72f};

}  // namespace

GameObject& BuildAlbumItem(GameObject* parent) {
    RectTransform& cell = RectTransform::Create("AlbumItem", parent);
    cell.Stretch();
    GameObject& object = cell.Owner();

    Card(cell, Palette::Card, CardRadius, true);

    RectTransform& coverRect = Stretched("Cover", cell, Border, Border, Border, Border);
    UIImage& cover = Picture(coverRect, "");

    // Unlocked: the name on the album's gradient and the progress.
    RectTransform& nameRect = RectTransform::Create("Name", cell);
    nameRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    nameRect.SetPivot({0.5f, 0.0f});
    nameRect.SetOffsetMin({Border, Border});
    nameRect.SetOffsetMax({-Border, Border + NameHeight});
    Panel(nameRect, Color::White(), 20);
    GradientEffect& nameGradient = Gradient(nameRect.Owner(), GradientInfo{});
    RectTransform& nameTextRect = Stretched("Text", nameRect, 12.0f, 4.0f, 12.0f, 4.0f);
    LocalizedText& name = Term(nameTextRect, "", 36, Color::White(), TextAnchor::MiddleCenter);

    RectTransform& progressRect =
        Placed("Progress", cell, {1.0f, 1.0f}, {-Border - 8.0f, -Border - 8.0f}, {108.0f, 54.0f},
               {1.0f, 1.0f});
    Panel(progressRect, Color::White(), 27);
    GradientEffect& progressGradient = Gradient(progressRect.Owner(), GradientInfo{});
    RectTransform& progressTextRect = Stretched("Text", progressRect, 6.0f, 2.0f, 6.0f, 2.0f);
    Text& progress = Label(progressTextRect, 30, Color::White(), TextAnchor::MiddleCenter);

    // Locked: the lock, the hint and perhaps a badge.
    RectTransform& lockRect = Placed("Lock", cell, {0.5f, 0.5f}, {0.0f, 22.0f}, {116.0f, 116.0f});
    Picture(lockRect, Icon("lock"));

    RectTransform& tapRect = RectTransform::Create("TapToUnlock", cell);
    tapRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    tapRect.SetPivot({0.5f, 0.0f});
    tapRect.SetOffsetMin({Border + 14.0f, Border + 10.0f});
    tapRect.SetOffsetMax({-Border - 14.0f, Border + 10.0f + 56.0f});
    Panel(tapRect, TapToUnlockBacking, 28);
    RectTransform& tapTextRect = Stretched("Text", tapRect, 14.0f, 4.0f, 14.0f, 4.0f);
    Term(tapTextRect, "album/taptounlock", 28, Color::White(), TextAnchor::MiddleCenter);

    RectTransform& badgeRect = Placed("Badge", cell, {0.0f, 1.0f}, {Border - 4.0f, -Border - 8.0f},
                                      {150.0f, 54.0f}, {0.0f, 1.0f});
    Panel(badgeRect, Color::White(), 27);
    GradientEffect& badgeGradient =
        Gradient(badgeRect.Owner(), GradientInfo{}, GradientEffect::Direction::Horizontal);
    RectTransform& badgeTextRect = Stretched("Text", badgeRect, 10.0f, 2.0f, 10.0f, 2.0f);
    LocalizedText& badgeText =
        Term(badgeTextRect, "", 28, Color::White(), TextAnchor::MiddleCenter);

    auto& button = object.AddComponent<UIButton>();
    button.SetTargetGraphic(&cover);
    button.Colors.Pressed = Color::FromBytes(210, 210, 210);

    auto& item = object.AddComponent<AlbumItem>();
    item.Cover = &cover;
    item.NamePanel = &nameRect.Owner();
    item.Name = &name;
    item.NameGradient = &nameGradient;
    item.TapToUnlock = &tapRect.Owner();
    item.ProgressPanel = &progressRect.Owner();
    item.ProgressGradient = &progressGradient;
    item.ProgressText = &progress;
    item.Badge = &badgeRect.Owner();
    item.BadgeText = &badgeText;
    item.BadgeGradient = &badgeGradient;
    item.LockIcon = &lockRect.Owner();
    return object;
}

}  // namespace pw
