/*
 * Polls the tutorial's stage each frame and redraws the game screen's overlay when it differs from
 * the last stage drawn here.
 */
#include "scenes/tutorial_overlay_link.h"

#include "features/tutorial_controller.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/game_screen.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/tutorial_control.h"

namespace pw {

void TutorialOverlayLink::Update() {
    if (!TutorialController::Exists() || !ScreenController::Exists()) return;
    TutorialStage stage = TutorialController::Instance()->CurrentStage();
    // An empty optional equals no stage, so the first stage found is drawn as well.
    if (_shown == stage) return;
    auto* screen = ScreenController::Instance()->GetScreen<GameScreen>();
    TutorialControl* overlay = screen != nullptr ? screen->TutorialControl.Get() : nullptr;
    // The overlay draws once it has its level; until then the stage waits.
    if (overlay == nullptr || !overlay->IsSetUp()) return;
    // Recorded only once the overlay is ready. The returns above leave the old value, so the same
    // change is tried again next frame.
    _shown = stage;
    ScratchCardManager::UpdateAllEnabled();
    overlay->RenderCurrentStage();
}

}  // namespace pw
