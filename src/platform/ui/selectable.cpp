/*
 * Derives one of three looks (disabled, pressed, normal) from the interactable switch, the groups
 * above and the press flag, and tints the target graphic to match. Setters and pointer events
 * change the flags and then call Refresh, which passes a look on to DoStateTransition when it
 * differs from the one last applied or when _applied has been cleared.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace pw {

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic.Reset(graphic);
    // The new graphic has not been given the current look; without this Refresh would see an
    // unchanged state and leave it untinted.
    _applied = false;
    Refresh(true);
}

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    // Disabled outranks pressed in Refresh and would merely mask the flag, so a kept press would
    // show again once the control is switched back on.
    if (!interactable) _pressed = false;
    Refresh(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(Owner());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.Button != 0 || !IsInteractable()) return;
    _pressed = true;
    Refresh(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Unlike the press, a release is accepted while not interactable: a group may have blocked the
    // control in between, and the flag must still clear.
    if (data.Button != 0) return;
    _pressed = false;
    Refresh(false);
}

void Selectable::OnEnable() {
    Refresh(true);
}

void Selectable::OnDisable() {
    _pressed = false;
    // Leave the target looking normal while the control is off.
    if (Graphic* target = TargetGraphic()) target->SetStateTint(Color::White());
    // The white tint no longer matches _state, so the next OnEnable has to apply the look again.
    _applied = false;
}

void Selectable::Refresh(bool instant) {
    SelectionState state = !IsInteractable() ? SelectionState::Disabled
                           : _pressed        ? SelectionState::Pressed
                                             : SelectionState::Normal;
    if (_applied && state == _state) return;
    _state = state;
    _applied = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    (void)instant;
    Graphic* target = TargetGraphic();
    if (target == nullptr) return;
    switch (Transition) {
        case TransitionType::None:
            target->SetStateTint(Color::White());
            break;
        case TransitionType::ColorTint:
            target->SetStateTint(state == SelectionState::Disabled  ? Colors.Disabled
                                 : state == SelectionState::Pressed ? Colors.Pressed
                                                                    : Colors.Normal);
            break;
        case TransitionType::Alpha: {
            float alpha = state == SelectionState::Disabled  ? Alphas.Disabled
                          : state == SelectionState::Pressed ? Alphas.Pressed
                                                             : Alphas.Normal;
            target->SetStateTint(Color::White().WithAlpha(alpha));
            break;
        }
    }
}

}  // namespace pw
