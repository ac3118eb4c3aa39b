/*
 * Turns the game controller's save-failure event into a message popup, subscribing in Start and
 * unsubscribing in OnDestroy.
 */
#include "scenes/save_failure_link.h"

#include <string>

#include "core/game_controller.h"
#include "frame/popup_controller.h"
#include "frame/popup_names.h"

namespace pw {

void SaveFailureLink::Start() {
    GameController* game = GameController::TryInstance();
    if (game == nullptr) return;
    // The handler captures nothing and looks up the popup controller on each event. Without one,
    // the failure shows no message.
    _token = game->OnSaveFailed += [] {
        if (PopupController* popups = PopupController::TryInstance()) {
            popups->Show(PopupNames::Message,
                         PopupData{std::string(MessageTerm), std::string("common/ok")});
        }
    };
    _subscribed = true;
}

void SaveFailureLink::OnDestroy() {
    // The token is valid only if Start found a game controller, so the flag guards its removal.
    if (GameController* game = GameController::TryInstance(); _subscribed && game != nullptr)
        game->OnSaveFailed -= _token;
    _subscribed = false;
}

}  // namespace pw
