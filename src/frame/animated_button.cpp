/*
 * Turns a primary-button press into an animation trigger at once and a delayed click.
 */
#include "frame/animated_button.h"

#include "platform/ui/animator.h"

namespace pw {

void AnimatedButton::OnPointerDown(PointerEventData& data) {
    if (data.Button != 0 || !Interactable) return;
    Press();
}

void AnimatedButton::Press() {
    if (!ButtonAnimator) ButtonAnimator.Reset(Owner().GetComponent<Animator>());
    // An inactive or disabled button neither animates nor schedules a click.
    if (!IsActiveAndEnabled()) return;
    // Without an animator the click still follows after the same delay.
    if (Animator* animator = ButtonAnimator.Get()) animator->SetTrigger(PressTriggerName);
    Invoke([this] { InvokeOnClickAction(); }, ButtonInvokeDelay);
}

}  // namespace pw
