#pragma once

#include <optional>
#include <vector>

#include "features/tutorial_showcase_request.h"
#include "frame/popup.h"
#include "platform/engine/routine.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class LocalizedText;
class ShowcasedControl;

// Shows tips one after the other, each lifting its controls (hint buttons, the
// refill button) above the popup's dim. Opened with one item of data: a
// std::vector<TutorialShowcaseRequest>.
class TutorialShowcasePopup : public Popup {
public:
    WeakRef<LocalizedText> TipText;

    PopupNames Id() const override { return PopupNames::TutorialShowcase; }
    void OnShowing(const std::optional<PopupData>& inData) override;
    void OnHiding() override;
    void OnBackgroundClicked() override { OnClose(); }
    // The popup's button: the next tip, or the popup closes after the last.
    void OnClose();
    void TryShowcase();
    // The order showcased controls are lifted to: 6, or just above the popups'
    // own layer when the scene sorts that higher.
    int ShowcaseOrder() const;

    const std::vector<TutorialShowcaseRequest>& PendingRequests() const { return _requests; }
    const std::vector<WeakRef<ShowcasedControl>>& ShowcasedControls() const { return _showcased; }

private:
    Routine ShowcaseAtEndOfFrame();
    void ReturnShowcasedControls();
    void HideSelf();

    std::vector<TutorialShowcaseRequest> _requests;
    std::vector<WeakRef<ShowcasedControl>> _showcased;
};

// Builds the popup under the popups' root with its own backdrop; registers it
// with the popup controller when one exists.
TutorialShowcasePopup& BuildTutorialShowcasePopup(GameObject& popupsRoot);

}  // namespace pw
