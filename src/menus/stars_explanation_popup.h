#pragma once

#include "frame/popup.h"

namespace pw {

// The end of the tutorial lesson: what the stars on the gauge are worth.
// Closing it finishes the lesson level.
class StarsExplanationPopup : public Popup {
public:
    PopupNames Id() const override { return PopupNames::TutorialStarsExplanation; }
    void OnBackgroundClicked() override { OnClose(); }

    void OnClose();
};

StarsExplanationPopup& BuildStarsExplanationPopup(GameObject& popupsRoot);

}  // namespace pw
