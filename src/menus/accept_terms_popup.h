#pragma once

#include "frame/popup.h"

namespace pw {

// The terms prompt a new player in the EEA (or of unknown place) sees before
// advertising may start. Only accepting closes it; the three links open the
// legal documents in the browser and leave it open.
class AcceptTermsPopup : public Popup {
public:
    PopupNames Id() const override { return PopupNames::AcceptTerms; }

    void OnAccept();
    void OnPrivacyAndTerms();
    void OnPrivacyPolicy();
    void OnTermsOfUse();
};

AcceptTermsPopup& BuildAcceptTermsPopup(GameObject& popupsRoot);

}  // namespace pw
