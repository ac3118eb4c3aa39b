#include "menus/message_popup.h"
#include "menus/message_popup_frame.h"

namespace pw {

using namespace dialog_style;

MessagePopup& BuildMessagePopup(GameObject& popupsRoot) {
    DialogFrame frame = BuildDialogFrame(popupsRoot, "MessagePopup", {880.0f, 720.0f});
    RectTransform& card = *frame.Container;
    HeaderBadge(card, "heart", PlayGradient);
    LocalizedText& message = DialogText(card, "Message", "common/ok", 130.0f, 330.0f, 54);
    message.Owner().GetComponent<Text>()->SetColor(Ink);
    UIButton& button = DialogButton(card, "Button", PlayGradient, "common/ok");

    auto& popup = frame.Root->Owner().AddComponent<MessagePopup>();
    AttachFrame(popup, frame);
    popup.CanBeHiddenByBackButton = true;
    popup.MessageText = &message;
    popup.ButtonText = button.Owner().GetComponentInChildren<LocalizedText>();
    button.OnClick += [&popup] { popup.OnButton(); };
    return popup;
}

}  // namespace pw
