#include "menus/message_popup.h"

#include <string_view>

#include "features/media_controller.h"
#include "platform/services/common_logger.h"
#include "platform/ui/localized_text.h"

namespace pw {

std::optional<std::string> MessagePopup::AsText(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* view = std::any_cast<std::string_view>(&value)) return std::string(*view);
    if (const auto* chars = std::any_cast<const char*>(&value)) {
        if (*chars != nullptr) return std::string(*chars);
    }
    return std::nullopt;
}

void MessagePopup::OnShowing(const std::optional<PopupData>& inData) {
    if (!inData || inData->empty()) {
        CommonLogger::LogWarn("Input message not was not provided for Message popup!");
        return;
    }
    if (LocalizedText* message = MessageText.Get()) {
        message->SetTerm(AsText((*inData)[0]).value_or(""));
    }
    if (inData->size() < 2) return;
    std::optional<std::string> button = AsText((*inData)[1]);
    if (LocalizedText* label = ButtonText.Get(); label != nullptr && button) {
        label->SetTerm(*button);
    }
}

void MessagePopup::OnButton() {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
    Hide();
}

}  // namespace pw
