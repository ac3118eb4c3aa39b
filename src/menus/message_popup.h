#pragma once

#include <any>
#include <optional>
#include <string>

#include "frame/popup.h"

namespace pw {

class LocalizedText;

// A message with one button: the opener passes the message's term and,
// optionally, the button's term, a second button's term (a question: the
// second button, the backdrop and the back key answer no) and the message's
// named parameters (Localization::Parameters). The main button closes it with
// the out data {true}.
class MessagePopup : public Popup {
public:
    WeakRef<LocalizedText> MessageText;
    WeakRef<LocalizedText> ButtonText;
    WeakRef<RectTransform> Button;
    WeakRef<GameObject> SecondButton;
    WeakRef<LocalizedText> SecondButtonText;
    // The main button's place beside the second one, and alone.
    float PairedButtonX = 0.0f;
    float PairedButtonWidth = 0.0f;
    float SingleButtonWidth = 0.0f;

    PopupNames Id() const override { return PopupNames::Message; }
    void OnShowing(const std::optional<PopupData>& inData) override;
    void OnBackgroundClicked() override { OnButton(); }

    void OnButton();
    void OnSecondButton();

    // A popup datum as text: std::string, string_view or C string; else nothing.
    static std::optional<std::string> AsText(const std::any& value);
};

MessagePopup& BuildMessagePopup(GameObject& popupsRoot);

}  // namespace pw
