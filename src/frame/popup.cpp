/*
 * Plays the close sound and routes a popup's own closing through the controller, if one exists.
 */
#include "frame/popup.h"

#include "frame/popup_controller.h"
#include "frame/ui_sounds.h"

namespace pw {

void Popup::OnHiding() {
    UISounds::Play(Sfx::PopupClose);
}

void Popup::Hide() {
    if (PopupController* popups = PopupController::TryInstance())
        popups->Hide(this, true, true, std::nullopt);
}

}  // namespace pw
