#pragma once

#include "frame/popup.h"

namespace pw {

// The tip shown when the daily puzzle is first played: a puzzle of several
// words, switched by tapping a word. Its opener continues the tutorial.
class DailyPuzzlePopup : public Popup {
public:
    PopupNames Id() const override { return PopupNames::TutorialDailyPuzzle; }
    void OnBackgroundClicked() override { OnClose(); }

    void OnClose();
};

DailyPuzzlePopup& BuildDailyPuzzlePopup(GameObject& popupsRoot);

}  // namespace pw
