#include "scenes/first_screen_rule.h"

#include <optional>

#include "core/game_controller.h"
#include "features/legal_controller.h"
#include "features/tutorial_controller.h"
#include "frame/popup_controller.h"
#include "frame/popup_names.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/scratch_card_manager.h"

namespace pw {

void FirstScreenRule::Apply(ScreenController& screens) {
    TutorialController* tutorial = TutorialController::TryInstance();
    // Without the tutorial part nobody can be taught, so everyone counts as taught.
    if (tutorial == nullptr || tutorial->HasCompletedTutorial()) {
        screens.Show(screens.HomeScreenId, false, true, false);
        return;
    }
    if (GameController* game = GameController::TryInstance()) game->PlayTutorial();
    LegalController* legal = LegalController::TryInstance();
    if (legal == nullptr || legal->HasAcceptedTerms()) return;
    if (!legal->IsConsentRequired()) {
        legal->AcceptTerms();
        ScratchCardManager::UpdateAllEnabled();
        return;
    }
    // The scratch surface stays locked while the prompt is up.
    PopupController::Instance()->Show(
        PopupNames::AcceptTerms, std::nullopt,
        [](bool, const std::optional<PopupData>&) { ScratchCardManager::UpdateAllEnabled(); },
        false);
}

}  // namespace pw
