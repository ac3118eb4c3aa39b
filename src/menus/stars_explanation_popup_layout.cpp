/*
 * Builds the stars popup on the shared dialog frame: badge, title, a row of stars, text and one
 * button, which closes it through OnClose.
 */
#include "frame/palette.h"
#include "menus/message_popup_frame.h"
#include "menus/stars_explanation_popup.h"

namespace pw {

using namespace dialog_style;

StarsExplanationPopup& BuildStarsExplanationPopup(GameObject& popupsRoot) {
    DialogFrame frame = BuildDialogFrame(popupsRoot, "StarsExplanationPopup", {880.0f, 980.0f});
    RectTransform& card = *frame.Container;
    HeaderBadge(card, "star", Palette::Unlock);
    DialogTitle(card, "starsexplanation/title");

    // Three stars over a coin: what the gauge's stars turn into.
    RectTransform& stars = TopBand("Stars", card, 230.0f, 200.0f, 100.0f, 100.0f);
    for (int i = 0; i < 3; ++i) {
        // i - 1 runs through -1, 0 and 1, so the stars sit at -170, 0 and 170, centred on the
        // band.
        float x = (static_cast<float>(i) - 1.0f) * 170.0f;
        // The middle star is larger, 170 against 136, and sits 22 higher than its neighbours, 14
        // against -8.
        float size = i == 1 ? 170.0f : 136.0f;
        RectTransform& star = Placed("Star" + std::to_string(i), stars, {0.5f, 0.5f},
                                     {x, i == 1 ? 14.0f : -8.0f}, {size, size});
        Picture(star, Icon("star"));
    }
    DialogText(card, "Text", "starsexplanation/text", 460.0f, 260.0f, 46);
    UIButton& close = DialogButton(card, "Close", Palette::Play, "common/ok", 60.0f);

    auto& popup = frame.Root->Owner().AddComponent<StarsExplanationPopup>();
    AttachFrame(popup, frame);
    popup.CanBeHiddenByBackButton = true;
    close.OnClick += [&popup] { popup.OnClose(); };
    return popup;
}

}  // namespace pw
