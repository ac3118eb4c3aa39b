#include "scenes/tutorial_tips_link.h"

#include <vector>

#include "core/game_controller.h"
#include "features/tutorial_controller.h"
#include "features/tutorial_showcase_request.h"
#include "frame/popup_controller.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/game_screen.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/tutorial_control.h"
#include "gameplay_ui/tutorial_showcase_popup.h"
#include "gameplay_ui/ui_controller.h"

namespace pw {

namespace {

TutorialControl* Overlay() {
    if (!ScreenController::Exists()) return nullptr;
    auto* screen = ScreenController::Instance()->GetScreen<GameScreen>();
    return screen != nullptr ? screen->TutorialControl.Get() : nullptr;
}

}  // namespace

void TutorialTipsLink::Start() {
    if (TutorialController::Exists()) {
        TutorialController* tutorial = TutorialController::Instance();
        _tipRequested = tutorial->OnSelectWordTipRequested += [] { ShowSelectWordTip(); };
        _tipEnded = tutorial->OnSelectWordTipEnded += [] { EndSelectWordTip(); };
        _refillDue = tutorial->OnRefillTipDue += [] { ShowRefillTip(); };
    }
    if (GameController::Exists()) {
        _hintUsed = GameController::Instance()->OnHintUsed += [](HintType) { CloseHintTip(); };
    }
}

void TutorialTipsLink::OnDestroy() {
    if (TutorialController::Exists()) {
        TutorialController* tutorial = TutorialController::Instance();
        tutorial->OnSelectWordTipRequested -= _tipRequested;
        tutorial->OnSelectWordTipEnded -= _tipEnded;
        tutorial->OnRefillTipDue -= _refillDue;
    }
    if (GameController::Exists()) GameController::Instance()->OnHintUsed -= _hintUsed;
}

void TutorialTipsLink::ShowSelectWordTip() {
    if (TutorialControl* overlay = Overlay()) overlay->ShowSelectWordTutorial();
}

void TutorialTipsLink::EndSelectWordTip() {
    if (TutorialControl* overlay = Overlay()) overlay->HideTutorial();
    ScratchCardManager::UpdateAllEnabled();
}

void TutorialTipsLink::ShowRefillTip() {
    if (!PopupController::Exists() || !UIController::Exists()) return;
    PopupController* popups = PopupController::Instance();
    // Another dialog is up: the tip waits for the button's next showing.
    if (popups->IsShowingPopups()) return;
    ShowcasedControl* refill = UIController::Instance()->RefillButtonShowcasedControl.Get();
    if (refill == nullptr) return;
    TutorialShowcaseRequest request{{refill}, "tutorial/refilltip"};
    popups->Show(PopupNames::TutorialShowcase,
                 PopupData{std::vector<TutorialShowcaseRequest>{std::move(request)}});
    TutorialController::Instance()->SetRefillTipShown();
}

void TutorialTipsLink::CloseHintTip() {
    if (!PopupController::Exists()) return;
    PopupController* popups = PopupController::Instance();
    if (!popups->IsShowingPopups()) return;
    if (dynamic_cast<TutorialShowcasePopup*>(popups->CurrentPopup()) != nullptr) {
        popups->HideCurrentPopup();
    }
}

}  // namespace pw
