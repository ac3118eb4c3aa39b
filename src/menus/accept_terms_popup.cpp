/*
 * Passes each tap of the terms prompt on to the legal controller and plays the tap sound. Both
 * controllers are looked up anew at each tap and skipped when absent.
 */
#include "menus/accept_terms_popup.h"

#include "features/legal_controller.h"
#include "features/media_controller.h"

namespace pw {

namespace {

void PlayTap() {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
}

LegalController* Legal() {
    return LegalController::TryInstance();
}

}  // namespace

void AcceptTermsPopup::OnAccept() {
    // The acceptance is passed on before Hide, so code that runs on closing comes after it.
    if (LegalController* legal = Legal()) legal->AcceptTerms();
    PlayTap();
    Hide();
}

// The controller opens only well-formed addresses, through the browser service.
void AcceptTermsPopup::OnPrivacyAndTerms() {
    PlayTap();
    if (LegalController* legal = Legal()) legal->OpenPrivacyAndTerms();
}

void AcceptTermsPopup::OnPrivacyPolicy() {
    PlayTap();
    if (LegalController* legal = Legal()) legal->OpenPrivacyPolicy();
}

void AcceptTermsPopup::OnTermsOfUse() {
    PlayTap();
    if (LegalController* legal = Legal()) legal->OpenTermsOfService();
}

}  // namespace pw
