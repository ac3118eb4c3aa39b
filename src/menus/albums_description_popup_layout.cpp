/*
 * Builds the albums tip as two siblings under the popups' root: a dimming backdrop and a popup
 * object holding the card. The card gets a title, three example covers, a text and an OK button.
 * The popup component is added last, then given its backdrop and container and connected to the
 * button.
 */
#include "frame/palette.h"
#include "menus/albums_description_popup.h"
#include "menus/main_menu_screen_style.h"
#include "platform/ui/fit_to_width.h"

namespace pw {

using namespace menu_style;

namespace {

constexpr Vector2 CardSize{900.0f, 1000.0f};
constexpr const char* ExampleCovers[] = {"images/albums/animals_small.png",
                                         "images/albums/fruit_small.png",
                                         "images/albums/ocean_small.png"};

}  // namespace

AlbumsDescriptionPopup& BuildAlbumsDescriptionPopup(GameObject& popupsRoot) {
    // Reuses the root's RectTransform when it has one, and adds one otherwise, since the children
    // need it as parent.
    RectTransform& root = popupsRoot.GetRectTransform() != nullptr
                              ? *popupsRoot.GetRectTransform()
                              : popupsRoot.AddComponent<RectTransform>();

    RectTransform& backdropRect = Stretched("AlbumsDescriptionBackdrop", root);
    auto& backdrop = backdropRect.Owner().AddComponent<UIImage>();
    // The alpha matches popup.BackgroundAlpha below; change the two together.
    backdrop.SetColor(Color{0.0f, 0.0f, 0.0f, 0.6f});

    RectTransform& rect = Stretched("AlbumsDescriptionPopup", root);
    rect.Owner().AddComponent<FitToWidth>();
    GameObject& object = rect.Owner();
    RectTransform& container = Placed("Container", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, CardSize);
    Card(container, Palette::Card, 48, true, 12.0f);

    RectTransform& title = TopBand("Title", container, 56.0f, 100.0f, 60.0f, 60.0f);
    Term(title, "tutorial/albumstitle", 76, Palette::Ink, TextAnchor::MiddleCenter);

    // Three covers fanned out, as the grid shows them.
    RectTransform& covers = TopBand("Covers", container, 190.0f, 300.0f, 60.0f, 60.0f);
    // The loop count must match the number of entries in ExampleCovers.
    for (int i = 0; i < 3; ++i) {
        // Gives x = -250, 0 and 250. With frames 236 wide, that leaves 14 units between neighbours
        // before they are tilted.
        float x = (static_cast<float>(i) - 1.0f) * 250.0f;
        RectTransform& frame = Placed("Cover" + std::to_string(i), covers, {0.5f, 0.5f},
                                      {x, i == 1 ? 14.0f : -14.0f}, {236.0f, 236.0f});
        // The outer covers tilt by 6 degrees in opposite directions and sit 28 units lower than
        // the upright middle one, which makes the fan.
        frame.SetRotation(i == 0 ? 6.0f : (i == 2 ? -6.0f : 0.0f));
        Card(frame, Palette::Card, 26, false, 6.0f);
        RectTransform& cover = Stretched("Picture", frame, 10.0f, 10.0f, 10.0f, 10.0f);
        Picture(cover, ExampleCovers[i]);
    }

    RectTransform& body = TopBand("Text", container, 530.0f, 230.0f, 70.0f, 70.0f);
    LocalizedText& text = Term(body, "tutorial/albumsdescription", 44, Palette::SoftInk,
                               TextAnchor::MiddleCenter, false);
    // Allows a long translation to shrink from 44 down to 24. The lookup is not checked, so it
    // relies on Term having put a Text on the same object.
    text.Owner().GetComponent<Text>()->MinFontSize = 24;

    RectTransform& ok =
        Placed("Close", container, {0.5f, 0.0f}, {0.0f, 60.0f}, {520.0f, 140.0f}, {0.5f, 0.0f});
    UIButton& close = GradientButton("Close", ok, Palette::Play, "common/ok", "", 56);

    auto& popup = object.AddComponent<AlbumsDescriptionPopup>();
    popup.Background = &backdrop;
    popup.UIContainer = &container;
    popup.BackgroundAlpha = 0.6f;
    popup.CanBeHiddenByBackButton = true;
    close.OnClick += [&popup] { popup.OnClose(); };
    return popup;
}

}  // namespace pw
