/*
 * Assembles the message dialog on the shared frame: badge, text and two bottom buttons, then the
 * popup component, whose fields are pointed at those parts and whose methods are bound to the
 * clicks. OnShowing later replaces the terms and arranges the buttons.
 */
#include "frame/palette.h"
#include "menus/message_popup.h"
#include "menus/message_popup_frame.h"

namespace pw {

using namespace dialog_style;

MessagePopup& BuildMessagePopup(GameObject& popupsRoot) {
    DialogFrame frame = BuildDialogFrame(popupsRoot, "MessagePopup", {880.0f, 720.0f});
    RectTransform& card = *frame.Container;
    HeaderBadge(card, "heart", Palette::Play);
    LocalizedText& message = DialogText(card, "Message", "common/ok", 130.0f, 330.0f, 54);
    // DialogText applies SoftInk, so the colour is changed after it returns.
    message.Owner().GetComponent<Text>()->SetColor(Palette::Ink);
    UIButton& button = DialogButton(card, "Button", Palette::Play, "common/ok");
    constexpr GradientInfo CancelGradient{Color::FromBytes(190, 186, 204),
                                          Color::FromBytes(130, 124, 150)};
    UIButton& second = DialogButton(card, "SecondButton", CancelGradient, "common/no");
    RectTransform& secondRect = *second.Owner().GetRectTransform();
    // At 340 wide and centred at -200 it covers -370 to -30; the paired main button covers 30 to
    // 370, leaving 60 between them and 70 to the card's edges.
    secondRect.SetSizeDelta({340.0f, secondRect.SizeDelta().y});
    secondRect.SetAnchoredPosition({-200.0f, secondRect.AnchoredPosition().y});
    second.Owner().SetActive(false);

    auto& popup = frame.Root->Owner().AddComponent<MessagePopup>();
    AttachFrame(popup, frame);
    popup.CanBeHiddenByBackButton = true;
    popup.MessageText = &message;
    popup.ButtonText = button.Owner().GetComponentInChildren<LocalizedText>();
    popup.Button = button.Owner().GetRectTransform();
    // Read before a showing can resize the button, so it records the full width of 560.
    popup.SingleButtonWidth = popup.Button->SizeDelta().x;
    popup.PairedButtonWidth = 340.0f;
    popup.PairedButtonX = 200.0f;
    popup.SecondButton = &second.Owner();
    popup.SecondButtonText = second.Owner().GetComponentInChildren<LocalizedText>();
    button.OnClick += [&popup] { popup.OnButton(); };
    second.OnClick += [&popup] { popup.OnSecondButton(); };
    return popup;
}

}  // namespace pw
