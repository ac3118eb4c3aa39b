/*
 * Builds the announcement on the shared dialog frame with two answers, a prominent Play button and
 * a plainer Later button below it, each bound to its own handler on the popup.
 */
#include "frame/palette.h"
#include "menus/daily_puzzle_unlocked_popup.h"
#include "menus/message_popup_frame.h"

namespace pw {

using namespace dialog_style;

DailyPuzzleUnlockedPopup& BuildDailyPuzzleUnlockedPopup(GameObject& popupsRoot) {
    DialogFrame frame = BuildDialogFrame(popupsRoot, "DailyPuzzleUnlockedPopup", {880.0f, 940.0f});
    RectTransform& card = *frame.Container;
    HeaderBadge(card, "calendar", Palette::Daily);
    DialogTitle(card, "dailypuzzle/unlockedtitle");
    DialogText(card, "Text", "dailypuzzle/unlocked", 220.0f, 290.0f, 48);
    UIButton& play =
        DialogButton(card, "Play", Palette::Daily, "common/play", 196.0f, 560.0f, 150.0f, "play");

    // Later reaches from 54 to 164 above the card's bottom edge, which leaves 32 units below the
    // Play button at 196.
    RectTransform& laterRect =
        Placed("Later", card, {0.5f, 0.0f}, {0.0f, 54.0f}, {400.0f, 110.0f}, {0.5f, 0.0f});
    UIImage& laterFace = Panel(laterRect, Palette::Mist, 55, true);
    RectTransform& laterLabel = Stretched("Label", laterRect, 20.0f, 10.0f, 20.0f, 10.0f);
    Term(laterLabel, "common/later", 46, Palette::SoftInk, TextAnchor::MiddleCenter);
    auto& later = laterRect.Owner().AddComponent<UIButton>();
    // The button is put together by hand here, so it has to be told which image shows its pressed
    // state.
    later.SetTargetGraphic(&laterFace);
    later.SpamClickingProtection = true;

    auto& popup = frame.Root->Owner().AddComponent<DailyPuzzleUnlockedPopup>();
    AttachFrame(popup, frame);
    // The back button is shut out too, so the popup closes through Play or Later.
    popup.CanBeHiddenByBackButton = false;
    play.OnClick += [&popup] { popup.OnPlay(); };
    later.OnClick += [&popup] { popup.OnLater(); };
    return popup;
}

}  // namespace pw
