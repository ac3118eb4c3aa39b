/*
 * Finishes the tutorial level, if its controller exists, then plays the tap sound and hides the
 * popup on closing.
 */
#include "menus/stars_explanation_popup.h"

#include "features/media_controller.h"
#include "features/tutorial_controller.h"

namespace pw {

void StarsExplanationPopup::OnClose() {
    if (TutorialController* found = TutorialController::TryInstance()) found->FinishTutorialLevel();
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
    Hide();
}

}  // namespace pw
