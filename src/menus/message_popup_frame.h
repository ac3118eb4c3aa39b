#pragma once

#include <string>

#include "frame/palette.h"
#include "frame/popup.h"
#include "menus/main_menu_screen_style.h"
#include "platform/ui/fit_to_width.h"

namespace pw::dialog_style {

// The frame the small dialogs share, the message popup's being the plainest:
// a dimmed full-screen backdrop of its own, a white card in the middle with a
// round gradient badge over its top edge, a title and a close cross.

using namespace menu_style;

inline constexpr Color BackdropColor = Color::FromBytes(14, 16, 32);
inline constexpr float DefaultBackdropAlpha = 0.6f;
inline constexpr int DialogRadius = 48;
inline constexpr float BadgeSize = 176.0f;
inline constexpr float TitleTop = 104.0f;
inline constexpr float TitleHeight = 96.0f;

struct DialogFrame {
    RectTransform* Root = nullptr;       // the popup's own object, full screen
    UIImage* Backdrop = nullptr;         // full screen, under the root
    RectTransform* Container = nullptr;  // the card the popup grows and shrinks
};

inline RectTransform& PopupsRootRect(GameObject& popupsRoot) {
    RectTransform* rect = popupsRoot.GetRectTransform();
    return rect != nullptr ? *rect : popupsRoot.AddComponent<RectTransform>();
}

// Without `withCard` the container stays bare, for dialogs whose card changes size.
inline DialogFrame BuildDialogFrame(GameObject& popupsRoot, const std::string& name, Vector2 size,
                                    float backdropAlpha = DefaultBackdropAlpha,
                                    bool withCard = true) {
    RectTransform& parent = PopupsRootRect(popupsRoot);
    DialogFrame frame;
    RectTransform& backdrop = Stretched(name + "Backdrop", parent);
    frame.Backdrop = &backdrop.Owner().AddComponent<UIImage>();
    // Opened without animation the backdrop keeps this colour, so it carries the alpha.
    frame.Backdrop->SetColor(BackdropColor.WithAlpha(backdropAlpha));
    frame.Root = &Stretched(name, parent);
    frame.Root->Owner().AddComponent<FitToWidth>();
    frame.Container = &Placed("Container", *frame.Root, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    if (withCard) Card(*frame.Container, Palette::Card, DialogRadius, true, 12.0f);
    return frame;
}

// A round badge with the dialog's icon, half over the card's top edge.
inline void HeaderBadge(RectTransform& container, const std::string& icon,
                        const GradientInfo& gradient) {
    RectTransform& badge =
        Placed("Badge", container, {0.5f, 1.0f}, {0.0f, 0.0f}, {BadgeSize, BadgeSize}, CentrePivot);
    Shadow(badge, "Shadow", static_cast<int>(BadgeSize / 2.0f), ShadowBlur, 6.0f);
    RectTransform& ring = Stretched("Ring", badge);
    Panel(ring, Palette::Card, static_cast<int>(BadgeSize / 2.0f));
    RectTransform& face = Stretched("Face", badge, 10.0f, 10.0f, 10.0f, 10.0f);
    UIImage& disc = Panel(face, Color::White(), static_cast<int>(BadgeSize / 2.0f - 10.0f));
    Gradient(disc.Owner(), gradient);
    RectTransform& picture = Stretched("Icon", face, 30.0f, 30.0f, 30.0f, 30.0f);
    Picture(picture, Icon(icon));
}

inline LocalizedText& DialogTitle(RectTransform& container, const std::string& term,
                                  float top = TitleTop) {
    RectTransform& title = TopBand("Title", container, top, TitleHeight, 60.0f, 60.0f);
    return Term(title, term, 68, Palette::Ink, TextAnchor::MiddleCenter);
}

// A wrapped body text in the card, `top` below its top edge.
inline LocalizedText& DialogText(RectTransform& container, const std::string& name,
                                 const std::string& term, float top, float height,
                                 int fontSize = 46) {
    RectTransform& body = TopBand(name, container, top, height, 70.0f, 70.0f);
    return Term(body, term, fontSize, Palette::SoftInk, TextAnchor::MiddleCenter, false);
}

// The round close button in the card's top-right corner.
inline UIButton& CloseCross(RectTransform& container) {
    return IconButton("Close", container, {1.0f, 1.0f}, {-72.0f, -72.0f}, 88.0f, "close",
                      Color::FromBytes(232, 234, 242));
}

// The wide main button at the bottom of the card.
inline UIButton& DialogButton(RectTransform& container, const std::string& name,
                              const GradientInfo& gradient, const std::string& term,
                              float bottom = 64.0f, float width = 560.0f, float height = 150.0f,
                              const std::string& icon = "") {
    RectTransform& rect =
        Placed(name, container, {0.5f, 0.0f}, {0.0f, bottom}, {width, height}, {0.5f, 0.0f});
    return GradientButton(name, rect, gradient, term, icon, 56);
}

inline void AttachFrame(Popup& popup, const DialogFrame& frame,
                        float backdropAlpha = DefaultBackdropAlpha) {
    popup.Background = frame.Backdrop;
    popup.UIContainer = frame.Container;
    popup.BackgroundAlpha = backdropAlpha;
}

}  // namespace pw::dialog_style
