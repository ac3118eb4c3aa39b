/*
 * Lays out the terms prompt and connects its four buttons to AcceptTermsPopup. The shared dialog
 * frame and its widgets are built first; then the popup component joins the frame's root,
 * AttachFrame ties the two together, and the click handlers are bound to the finished component.
 */
#include "frame/palette.h"
#include "menus/accept_terms_popup.h"
#include "menus/message_popup_frame.h"

namespace pw {

using namespace dialog_style;

namespace {

constexpr Color LinkColor = Palette::Indigo;
constexpr Color LinkBacking = Palette::Mist;

UIButton& LinkButton(RectTransform& card, const std::string& name, const std::string& term,
                     float top) {
    // The bands are 110 high and the callers place them 130 apart (560, 690, 820), which leaves
    // gaps of 20. A taller band needs new positions there.
    RectTransform& rect = TopBand(name, card, top, 110.0f, 110.0f, 110.0f);
    UIImage& face = Panel(rect, LinkBacking, 55, true);
    RectTransform& label = Stretched("Label", rect, 36.0f, 10.0f, 36.0f, 10.0f);
    Term(label, term, 42, LinkColor, TextAnchor::MiddleCenter);
    auto& button = rect.Owner().AddComponent<UIButton>();
    button.SetTargetGraphic(&face);
    button.SpamClickingProtection = true;
    return button;
}

}  // namespace

AcceptTermsPopup& BuildAcceptTermsPopup(GameObject& popupsRoot) {
    DialogFrame frame = BuildDialogFrame(popupsRoot, "AcceptTermsPopup", {900.0f, 1260.0f}, 0.7f);
    RectTransform& card = *frame.Container;
    HeaderBadge(card, "check", Palette::Play);
    DialogTitle(card, "legal/title");
    DialogText(card, "Text", "legal/text", 220.0f, 300.0f, 46);

    UIButton& privacyAndTerms =
        LinkButton(card, "PrivacyAndTerms", "legal/privacyandterms", 560.0f);
    UIButton& privacyPolicy = LinkButton(card, "PrivacyPolicy", "legal/privacypolicy", 690.0f);
    UIButton& termsOfUse = LinkButton(card, "TermsOfUse", "legal/termsofuse", 820.0f);
    UIButton& accept =
        DialogButton(card, "Accept", Palette::Play, "legal/accept", 70.0f, 620.0f, 160.0f, "check");

    auto& popup = frame.Root->Owner().AddComponent<AcceptTermsPopup>();
    AttachFrame(popup, frame, 0.7f);
    // Advertising waits for this answer: the back key must not skip it.
    popup.CanBeHiddenByBackButton = false;
    // The handlers hold a reference to the component, not a copy, so it has to live as long as the
    // buttons that call it.
    accept.OnClick += [&popup] { popup.OnAccept(); };
    privacyAndTerms.OnClick += [&popup] { popup.OnPrivacyAndTerms(); };
    privacyPolicy.OnClick += [&popup] { popup.OnPrivacyPolicy(); };
    termsOfUse.OnClick += [&popup] { popup.OnTermsOfUse(); };
    return popup;
}

}  // namespace pw
