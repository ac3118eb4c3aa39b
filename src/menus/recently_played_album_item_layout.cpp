/*
 * Builds a recently played card whose height follows from the width it is given. The shared album
 * card supplies the visuals, a button covers the whole object, and the item component receives
 * references to the parts it refreshes. The card is returned inactive and appears once
 * UpdateRender is given an album.
 */
#include "frame/palette.h"
#include "frame/ui_button.h"
#include "menus/album_card.h"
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
    // From top to bottom: border, square cover, a gap of 8, title, border. A width of 300 gives a
    // cover of 280 and a height of 10 + 280 + 8 + 58 + 10 = 366.
    float height = Border + coverSize + 8.0f + TitleHeight + Border;
    RectTransform& cardRect = RectTransform::Create("RecentlyPlayedAlbum", parent);
    cardRect.SetSizeDelta({width, height});
    GameObject& object = cardRect.Owner();
    auto& element = object.AddComponent<LayoutElement>();
    element.PreferredSize = {width, height};
    // The minimum equals the preferred size, so a layout that honours it does not squeeze the card
    // when the row runs short of room.
    element.MinSize = {width, height};

    AlbumCard card = BuildAlbumCard(cardRect, AlbumCardLook{.Border = Border,
                                                            .Radius = 24,
                                                            .CoverSide = coverSize,
                                                            .NameHeight = TitleHeight,
                                                            .NameRadius = 16,
                                                            .NamePadding = {8.0f, 2.0f},
                                                            .NameFontSize = 30,
                                                            .ProgressSize = {92.0f, 46.0f},
                                                            .ProgressMargin = 6.0f,
                                                            .ProgressFontSize = 26});

    auto& button = object.AddComponent<UIButton>();
    button.SetTargetGraphic(&card.Face);
    button.Colors.Pressed = Color::FromBytes(215, 215, 215);

    // The button is added before the item, so the lookup in Awake finds it even if Awake runs
    // before the Button field is set below.
    auto& item = object.AddComponent<RecentlyPlayedAlbumItem>();
    item.Cover = &card.Cover;
    item.Title = &card.Name;
    item.TitleGradient = &card.NameGradient;
    item.ProgressGradient = &card.ProgressGradient;
    item.ProgressText = &card.ProgressText;
    item.Button = &button;
    object.SetActive(false);
    return object;
}

}  // namespace pw
