/*
 * Fills the message dialog from an untyped list of data and closes it with an answer. OnShowing
 * reads the slots by position: 0 is the message, 1 the main button's term, 2 a second button's
 * term, 3 the message's parameters. Later slots may be missing, so the list's size is checked
 * before each is read.
 */
#include "menus/message_popup.h"

#include <string_view>

#include "features/media_controller.h"
#include "frame/popup_controller.h"
#include "platform/services/common_logger.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"

namespace pw {

std::optional<std::string> MessagePopup::AsText(const std::any& value) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the types
    // can be tried in turn. A string literal stored in std::any arrives as const char*.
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
    std::optional<std::string> second = inData->size() > 2 ? AsText((*inData)[2]) : std::nullopt;
    if (inData->size() > 3) {
        const auto* parameters = std::any_cast<Localization::Parameters>(&(*inData)[3]);
        if (LocalizedText* message = MessageText.Get(); message != nullptr && parameters)
            message->SetParameters(*parameters);
    }
    // Set both ways, since an earlier showing may have left the button in the other state.
    if (GameObject* secondButton = SecondButton.Get()) secondButton->SetActive(second.has_value());
    if (LocalizedText* label = SecondButtonText.Get(); label != nullptr && second) {
        label->SetTerm(*second);
    }
    if (RectTransform* button = Button.Get()) {
        // With the layout's values, a pair puts this button at 200 and makes it 340 wide; alone it
        // is centred and 560 wide. A width of zero keeps the present size.
        button->SetAnchoredPosition({second ? PairedButtonX : 0.0f, button->AnchoredPosition().y});
        float width = second ? PairedButtonWidth : SingleButtonWidth;
        if (width > 0.0f) button->SetSizeDelta({width, button->SizeDelta().y});
    }
    if (inData->size() < 2) return;
    std::optional<std::string> button = AsText((*inData)[1]);
    if (LocalizedText* label = ButtonText.Get(); label != nullptr && button) {
        label->SetTerm(*button);
    }
}

void MessagePopup::OnButton() {
    if (MediaController* media = MediaController::TryInstance()) media->PlaySound(Sfx::CommonTap);
    if (PopupController* popups = PopupController::TryInstance()) {
        // Only the main button passes {true}; OnSecondButton hides the popup without it.
        popups->Hide(this, true, true, PopupData{true});
    } else {
        Hide();
    }
}

void MessagePopup::OnSecondButton() {
    if (MediaController* media = MediaController::TryInstance()) media->PlaySound(Sfx::CommonTap);
    Hide();
}

}  // namespace pw
