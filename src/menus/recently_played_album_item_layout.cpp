#include "frame/palette.h"
#include "frame/ui_button.h"
#include "menus/main_menu_screen_style.h"
#include "menus/recently_played_album_item.h"
#include "platform/ui/layout_element.h"

namespace pw {

using namespace menu_style;

namespace {

constexpr float Border = 10.0f;
constexpr float TitleHeight = 58.0f;

}  // namespace

GameObject& BuildRecentlyPlayedAlbumItem(GameObject* parent, float width) {
    float coverSize = width - 2.0f * Border;
    float height = Border + coverSize + 8.0f + TitleHeight + Border;
    RectTransform& cardRect = RectTransform::Create("RecentlyPlayedAlbum", parent);
    cardRect.SetSizeDelta({width, height});
    GameObject& object = cardRect.Owner();
    auto& element = object.AddComponent<LayoutElement>();
    element.PreferredSize = {width, height};
    element.MinSize = {width, height};

    UIImage& face = Card(cardRect, Palette::Card, 24, true);

    RectTransform& coverRect = Placed("Cover", cardRect, {0.5f, 1.0f}, {0.0f, -Border},
                                      {coverSize, coverSize}, {0.5f, 1.0f});
    UIImage& cover = Picture(coverRect, "");

    RectTransform& titleRect = RectTransform::Create("Title", cardRect);
    titleRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    titleRect.SetPivot({0.5f, 0.0f});
    titleRect.SetOffsetMin({Border, Border});
    titleRect.SetOffsetMax({-Border, Border + TitleHeight});
    Panel(titleRect, Color::White(), 16);
    GradientEffect& titleGradient = Gradient(titleRect.Owner(), GradientInfo{});
    RectTransform& titleTextRect = Stretched("Text", titleRect, 8.0f, 2.0f, 8.0f, 2.0f);
    LocalizedText& title = Term(titleTextRect, "", 30, Color::White(), TextAnchor::MiddleCenter);

    RectTransform& progressRect =
        Placed("Progress", cardRect, {1.0f, 1.0f}, {-Border - 6.0f, -Border - 6.0f}, {92.0f, 46.0f},
               {1.0f, 1.0f});
    Panel(progressRect, Color::White(), 23);
    GradientEffect& progressGradient = Gradient(progressRect.Owner(), GradientInfo{});
    RectTransform& progressTextRect = Stretched("Text", progressRect, 6.0f, 2.0f, 6.0f, 2.0f);
    Text& progress = Label(progressTextRect, 26, Color::White(), TextAnchor::MiddleCenter);

    auto& button = object.AddComponent<UIButton>();
    button.SetTargetGraphic(&face);
    button.Colors.Pressed = Color::FromBytes(215, 215, 215);

    auto& item = object.AddComponent<RecentlyPlayedAlbumItem>();
    item.Cover = &cover;
    item.Title = &title;
    item.TitleGradient = &titleGradient;
    item.ProgressGradient = &progressGradient;
    item.ProgressText = &progress;
    item.Button = &button;
    object.SetActive(false);
    return object;
}

}  // namespace pw
