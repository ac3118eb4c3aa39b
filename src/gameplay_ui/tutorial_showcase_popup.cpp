/*
 * Works through a queue of tip requests: OnShowing fills it, the first tip appears at the end of
 * that frame, and each OnClose puts the lifted controls back before TryShowcase takes the next
 * request. An empty queue hides the popup. The controls lifted at the moment are kept in
 * _showcased, so closing, hiding and a failed request can all undo the lift through
 * ReturnShowcasedControls.
 */
#include "gameplay_ui/tutorial_showcase_popup.h"

#include <algorithm>
#include <any>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "features/media_controller.h"
#include "gameplay_ui/showcased_control.h"
#include "gameplay_ui/ui_controller.h"
#include "platform/engine/wait_for_end_of_frame.h"
#include "platform/services/common_logger.h"
#include "platform/ui/canvas.h"
#include "platform/ui/localized_text.h"

namespace pw {

void TutorialShowcasePopup::OnShowing(const std::optional<PopupData>& inData) {
    _requests.clear();
    _showcased.clear();
    if (!inData || inData->empty()) return;
    const auto* requests = std::any_cast<std::vector<TutorialShowcaseRequest>>(&inData->front());
    if (requests == nullptr) return;
    for (const TutorialShowcaseRequest& request : *requests) {
        // A request without controls is dropped together with its tip.
        if (!request.ControlsToBeShowcased.empty()) _requests.push_back(request);
    }
    StartRoutine(ShowcaseAtEndOfFrame());
}

Routine TutorialShowcasePopup::ShowcaseAtEndOfFrame() {
    co_await WaitForEndOfFrame();
    TryShowcase();
}

void TutorialShowcasePopup::TryShowcase() {
    if (_requests.empty()) {
        HideSelf();
        return;
    }
    try {
        TutorialShowcaseRequest request = _requests.front();
        if (LocalizedText* tip = TipText.Get()) tip->SetTerm(request.TipTerm);
        for (ShowcasedControl* control : request.ControlsToBeShowcased) {
            if (control == nullptr || control->IsDestroyed()) {
                throw std::invalid_argument("the control is missing");
            }
            // Recorded before the lift, so the catch block also puts back a control whose lift
            // throws halfway.
            _showcased.emplace_back(control);
            control->Showcase();
            control->SetSortingOrder(ShowcaseOrder());
        }
        _requests.erase(_requests.begin());
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not showcase the given control: {}", e.what()));
        ReturnShowcasedControls();
        _requests.clear();
        HideSelf();
    }
}

int TutorialShowcasePopup::ShowcaseOrder() const {
    // Above the popup's dim even where the scene sorts the popups' layer higher.
    Canvas* layer = Owner().GetComponentInParent<Canvas>();
    int popups = layer != nullptr ? layer->EffectiveSortingOrder() : 0;
    // A popups' layer at 9 gives max(6, 10) = 10; one at 3 gives 6.
    return std::max(UIController::ShowcasedSortingOrder, popups + 1);
}

void TutorialShowcasePopup::OnClose() {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
    ReturnShowcasedControls();
    // The old controls go back first, because the next tip fills the same list.
    TryShowcase();
}

void TutorialShowcasePopup::OnHiding() {
    Popup::OnHiding();
    // Covers hiding that did not come through OnClose; after OnClose the list is already empty.
    ReturnShowcasedControls();
}

void TutorialShowcasePopup::ReturnShowcasedControls() {
    for (const WeakRef<ShowcasedControl>& entry : _showcased) {
        ShowcasedControl* control = entry.Get();
        if (control == nullptr) continue;
        control->Hide();
        control->SetSortingOrder(control->DefaultSortingOrder);
    }
    _showcased.clear();
}

void TutorialShowcasePopup::HideSelf() {
    // A press while the popup is closing gets here again, and must not start a second Hide.
    if (IsShowing && !IsClosing()) Hide();
}

}  // namespace pw
