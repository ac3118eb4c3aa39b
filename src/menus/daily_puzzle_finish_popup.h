#pragma once

#include "frame/popup.h"

namespace pw {

// The note at the end of a daily puzzle: come back tomorrow. Its opener
// continues once it is closed.
class DailyPuzzleFinishPopup : public Popup {
public:
    PopupNames Id() const override { return PopupNames::DailyPuzzleFinish; }
    void OnBackgroundClicked() override { OnClose(); }

    void OnClose();
};

DailyPuzzleFinishPopup& BuildDailyPuzzleFinishPopup(GameObject& popupsRoot);

}  // namespace pw
