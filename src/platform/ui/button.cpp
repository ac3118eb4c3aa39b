/*
 * Turns clicks of pointer button 0 into OnClick while the control is active, enabled and
 * interactable.
 */
#include "platform/ui/button.h"

namespace pw {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.Button != 0) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick();
}

}  // namespace pw
