#include "frame/popup.h"

#include "frame/popup_controller.h"
#include "platform/services/audio.h"

namespace pw {

void Popup::OnHiding() {
    // MediaController::Instance()->PlaySound(Sfx::PopupClose) once the media controller
    // exists (it honours the sound switch); until then the audio toolkit plays it.
    Audio::Instance().PlaySound("PopupClose");
}

void Popup::Hide() {
    if (PopupController::Exists())
        PopupController::Instance()->Hide(this, true, true, std::nullopt);
}

}  // namespace pw
