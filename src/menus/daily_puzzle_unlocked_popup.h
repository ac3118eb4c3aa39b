#pragma once

#include "frame/popup.h"

namespace pw {

// The announcement that the daily puzzle is open: play it now or later. A tap
// on the backdrop does nothing, so the choice is made on purpose.
class DailyPuzzleUnlockedPopup : public Popup {
public:
    PopupNames Id() const override { return PopupNames::DailyPuzzleUnlocked; }

    void OnLater();
    void OnPlay();
};

DailyPuzzleUnlockedPopup& BuildDailyPuzzleUnlockedPopup(GameObject& popupsRoot);

}  // namespace pw
