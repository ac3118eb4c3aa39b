#include "menus/stars_explanation_popup.h"

#include "features/media_controller.h"
#include "features/tutorial_controller.h"

namespace pw {

void StarsExplanationPopup::OnClose() {
    if (TutorialController::Exists()) TutorialController::Instance()->FinishTutorialLevel();
    if (MediaController::Exists()) MediaController::Instance()->PlaySound(Sfx::CommonTap);
    Hide();
}

}  // namespace pw
