/*
 * Filters clicks before they reach the button's action, and dims the target graphic while the
 * button is disabled. A click must be from button 0, outside the spam window and not during a
 * screen transition.
 */
#include "frame/ui_button.h"

#include "frame/screen_controller.h"
#include "frame/ui_image_extensions.h"
#include "platform/engine/clock.h"
#include "platform/ui/graphic.h"

namespace pw {

void UIButton::OnPointerClick(PointerEventData& data) {
    if (data.Button != 0) return;
    DateTime now = Clock::Now();
    // Measured from the last accepted tap, so refused taps don't extend the wait: with 0.3
    // seconds, taps at 0, 0.2 and 0.4 give accepted, refused, accepted.
    if (SpamClickingProtection && now.SecondsSince(_lastTap) < SpamClickingThreshold) return;
    if (ScreenController* screens = ScreenController::TryInstance(); screens && screens->IsBusy())
        return;
    if (InvokeDelay != 0.0f) {
        // Belongs to the button: lost if the button goes away first.
        Invoke([this] { Press(); }, InvokeDelay);
    } else {
        Press();
    }
    _lastTap = now;
}

void UIButton::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    Graphic* target = TargetGraphic();
    if (Transition == TransitionType::None || target == nullptr) return;
    UIImageExtensions::SetAlpha(*target, state == SelectionState::Disabled ? DisabledAlpha : 1.0f);
}

}  // namespace pw
