/*
 * Connects the tutorial's tip events and the game's hint event to the overlay, the scratch surface
 * and the popups. Start subscribes and keeps one token per event, and OnDestroy uses those tokens
 * to unsubscribe. The handlers are static and look up their targets on each call, so they hold no
 * pointer to this component or to a screen.
 */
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

// Null when there is no screen controller, no game screen or no overlay on it. Callers test for
// this and skip the drawing.
TutorialControl* Overlay() {
    ScreenController* screens = ScreenController::TryInstance();
    if (screens == nullptr) return nullptr;
    auto* screen = screens->GetScreen<GameScreen>();
    return screen != nullptr ? screen->TutorialControl.Get() : nullptr;
}

}  // namespace

void TutorialTipsLink::Start() {
    if (TutorialController* tutorial = TutorialController::TryInstance()) {
        _tipRequested = tutorial->OnSelectWordTipRequested += [] { ShowSelectWordTip(); };
        _tipEnded = tutorial->OnSelectWordTipEnded += [] { EndSelectWordTip(); };
        _refillDue = tutorial->OnRefillTipDue += [] { ShowRefillTip(); };
    }
    // Subscribed separately from the tutorial's events, so either controller may be absent without
    // affecting the other.
    if (GameController* game = GameController::TryInstance())
        _hintUsed = game->OnHintUsed += [](HintType) { CloseHintTip(); };
}

void TutorialTipsLink::OnDestroy() {
    // The controllers are looked up again because they may be gone by now, in which case there is
    // nothing left to unsubscribe from.
    if (TutorialController* tutorial = TutorialController::TryInstance()) {
        tutorial->OnSelectWordTipRequested -= _tipRequested;
        tutorial->OnSelectWordTipEnded -= _tipEnded;
        tutorial->OnRefillTipDue -= _refillDue;
    }
    if (GameController* game = GameController::TryInstance()) game->OnHintUsed -= _hintUsed;
}

void TutorialTipsLink::ShowSelectWordTip() {
    if (TutorialControl* overlay = Overlay()) overlay->ShowSelectWordTutorial();
}

void TutorialTipsLink::EndSelectWordTip() {
    if (TutorialControl* overlay = Overlay()) overlay->HideTutorial();
    // Runs even when there is no overlay, so the scratch cards re-check whether they are enabled
    // once the tip has ended.
    ScratchCardManager::UpdateAllEnabled();
}

// Each early return leaves the tip unmarked. It counts as shown only after the popup has been
// requested, so a blocked attempt does not use it up.
void TutorialTipsLink::ShowRefillTip() {
    PopupController* popups = PopupController::TryInstance();
    UIController* ui = UIController::TryInstance();
    if (popups == nullptr || ui == nullptr) return;
    // Another dialog is up: the tip waits for the button's next showing.
    if (popups->IsShowingPopups()) return;
    ShowcasedControl* refill = ui->RefillButtonShowcasedControl.Get();
    if (refill == nullptr) return;
    // One request with one highlighted control and its text term. The popup data carries a vector
    // of requests, so even a single one is wrapped in a list.
    TutorialShowcaseRequest request{{refill}, "tutorial/refilltip"};
    popups->Show(PopupNames::TutorialShowcase,
                 PopupData{std::vector<TutorialShowcaseRequest>{std::move(request)}});
    // Instance is used without a check because this handler runs only from the tutorial
    // controller's own event.
    TutorialController::Instance()->SetRefillTipShown();
}

// Runs after a hint of any type, since the handler ignores which one was used.
void TutorialTipsLink::CloseHintTip() {
    PopupController* popups = PopupController::TryInstance();
    if (popups == nullptr || !popups->IsShowingPopups()) return;
    // The type check limits this to the showcase popup. Any other dialog on top stays open when a
    // hint is used.
    if (dynamic_cast<TutorialShowcasePopup*>(popups->CurrentPopup()) != nullptr) {
        popups->HideCurrentPopup();
    }
}

}  // namespace pw
