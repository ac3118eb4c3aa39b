#pragma once

#include <any>
#include <optional>
#include <string>

#include "frame/popup.h"

namespace pw {

class LocalizedText;

// A message with one button: the opener passes the message's term and,
// optionally, the button's term.
class MessagePopup : public Popup {
public:
    WeakRef<LocalizedText> MessageText;
    WeakRef<LocalizedText> ButtonText;

    PopupNames Id() const override { return PopupNames::Message; }
    void OnShowing(const std::optional<PopupData>& inData) override;
    void OnBackgroundClicked() override { OnButton(); }

    void OnButton();

    // A popup datum as text: std::string, string_view or C string; else nothing.
    static std::optional<std::string> AsText(const std::any& value);
};

MessagePopup& BuildMessagePopup(GameObject& popupsRoot);

}  // namespace pw
