#pragma once

#include "frame/popup.h"

namespace pw {

// The one-time tip about albums that the main menu shows on its first display.
class AlbumsDescriptionPopup : public Popup {
public:
    PopupNames Id() const override { return PopupNames::TutorialAlbumsDescription; }
    void OnBackgroundClicked() override { OnClose(); }

    // The close button.
    void OnClose();
};

// Builds the popup and its own backdrop under the popups' root; the scene
// registers it with the popup controller.
AlbumsDescriptionPopup& BuildAlbumsDescriptionPopup(GameObject& popupsRoot);

}  // namespace pw
