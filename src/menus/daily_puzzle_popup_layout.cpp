/*
 * Builds the daily puzzle tip on the shared dialog frame, with a badge, title, text and one OK
 * button bound to OnClose.
 */
#include "frame/palette.h"
#include "menus/daily_puzzle_popup.h"
#include "menus/message_popup_frame.h"

namespace pw {

using namespace dialog_style;

DailyPuzzlePopup& BuildDailyPuzzlePopup(GameObject& popupsRoot) {
    DialogFrame frame = BuildDialogFrame(popupsRoot, "DailyPuzzlePopup", {880.0f, 860.0f});
    RectTransform& card = *frame.Container;
    HeaderBadge(card, "calendar", Palette::Daily);
    DialogTitle(card, "dailypuzzle/title");
    DialogText(card, "Text", "dailypuzzle/tip", 230.0f, 360.0f, 48);
    UIButton& close = DialogButton(card, "Close", Palette::Daily, "common/ok", 60.0f);

    auto& popup = frame.Root->Owner().AddComponent<DailyPuzzlePopup>();
    AttachFrame(popup, frame);
    // The tip asks for no choice, so the back button may close it too.
    popup.CanBeHiddenByBackButton = true;
    close.OnClick += [&popup] { popup.OnClose(); };
    return popup;
}

}  // namespace pw
