/*
 * Runs the switch from one full screen to another over a list of weakly held screens. Start
 * prepares the screens, listens to the game and then brings up the first screen; from there
 * changes go through Show, whether they come from a game event, GoBack or a caller. Show and
 * Update both stand back while the busy flag is up, so a request made then is dropped rather than
 * queued.
 */
#include "frame/screen_controller.h"

#include <string>

#include "core/game_controller.h"
#include "frame/popup_controller.h"
#include "platform/render/input_events.h"
#include "platform/services/common_logger.h"
#include "platform/ui/canvas_group.h"

namespace pw {

// Resolves the weak references on each call, in the order the screens were added; a screen that no
// longer exists is skipped, so the pointers are meant for use at once, not for keeping.
std::vector<Screen*> ScreenController::Screens() const {
    std::vector<Screen*> screens;
    for (const WeakRef<Screen>& screen : _screens) {
        if (Screen* s = screen.Get()) screens.push_back(s);
    }
    return screens;
}

std::optional<ScreenNames> ScreenController::CurrentScreenId() const {
    if (Screen* current = _current.Get()) return current->Id();
    return std::nullopt;
}

Screen* ScreenController::GetScreenById(ScreenNames id) const {
    for (Screen* screen : Screens()) {
        if (screen->Id() == id) return screen;
    }
    CommonLogger::LogError(
        std::string("[ScreenTransitionController] No Screen exists with the id ") + ToString(id));
    return nullptr;
}

void ScreenController::Start() {
    for (Screen* screen : Screens()) {
        screen->Group();
        screen->Owner().SetActive(true);
        // The second argument asks for an instant change: Show passes its negated animate flags in
        // the same place.
        screen->Hide(false, true);
        screen->Initialize();
    }
    if (GameController* game = GameController::TryInstance()) {
        _gameEvents.Add(game->OnScreenRequested,
                        [this](ScreenNames screen) { Show(screen, false, true, true); });
        // A completed level wraps up without taking taps.
        _gameEvents.Add(game->OnLevelCompleted, [this] { BlockCurrentScreen(); });
    }
    if (ChooseFirstScreen) {
        ChooseFirstScreen(*this);
    } else {
        Show(HomeScreenId, false, true, false);
    }
}

void ScreenController::OnDestroy() {
    // The handlers capture this controller, so they must not outlive it.
    _gameEvents.Clear();
}

void ScreenController::Show(ScreenNames screenId, bool back, bool animateHiding,
                            bool animateShowing) {
    Screen* current = CurrentScreen();
    // Asking for the screen that is already current does nothing: no transition, no event and no
    // change to the remembered previous screen.
    if ((current != nullptr && current->Id() == screenId) || _isBusy) return;
    // The target is looked up before anything is hidden, so an unknown id leaves the current
    // screen in place.
    Screen* target = GetScreenById(screenId);
    if (target == nullptr) {
        CommonLogger::LogError(
            std::string("[ScreenController] Could not find screen with the given screenId: ") +
            ToString(screenId));
        return;
    }
    // Lifts a block left by BlockCurrentScreen, since the same screen object is shown again later.
    SetBlockOnScreen(target, false);
    std::optional<ScreenNames> previous;
    if (current != nullptr) {
        previous = current->Id();
        _previous = previous;
        current->Hide(back, !animateHiding);
    }
    target->Show(back, !animateShowing);
    // Moves on before the event, so its handlers already see the new screen as current; during
    // Hide and Show above, CurrentScreen still gives the old one.
    _current.Reset(target);
    OnScreenChanged(previous, screenId);
}

// Going back is itself a change that records a previous screen, so repeated calls alternate: after
// A then B, the first call shows A and remembers B, the second shows B again.
void ScreenController::GoBack() {
    if (_previous) {
        Show(*_previous, true, true, true);
    } else {
        Show(HomeScreenId, false, true, true);
    }
}

void ScreenController::BlockCurrentScreen() {
    SetBlockOnScreen(CurrentScreen(), true);
}

void ScreenController::SetBlockOnScreen(Screen* screen, bool block) {
    if (screen == nullptr) return;
    screen->Group().BlocksRaycasts = !block;
}

void ScreenController::Update() {
    if (!InputEvents::Current().BackPressed() || _isBusy) return;
    if (PopupController* popups = PopupController::TryInstance()) {
        // A press the popups acted on (or swallowed) is not the screen's too.
        if (popups->IsShowingPopups() || popups->HandledBackThisFrame()) return;
    }
    if (Screen* current = CurrentScreen()) current->GoBack();
}

}  // namespace pw
