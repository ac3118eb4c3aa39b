#include "scenes/save_failure_link.h"

#include <string>

#include "core/game_controller.h"
#include "frame/popup_controller.h"
#include "frame/popup_names.h"

namespace pw {

void SaveFailureLink::Start() {
    if (!GameController::Exists()) return;
    _token = GameController::Instance()->OnSaveFailed += [] {
        if (PopupController::Exists()) {
            PopupController::Instance()->Show(PopupNames::Message,
                                              PopupData{std::string(MessageTerm), std::string("common/ok")});
        }
    };
    _subscribed = true;
}

void SaveFailureLink::OnDestroy() {
    if (_subscribed && GameController::Exists()) GameController::Instance()->OnSaveFailed -= _token;
    _subscribed = false;
}

}  // namespace pw
