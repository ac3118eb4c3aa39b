#pragma once

#include <string>

#include "platform/engine/event.h"
#include "platform/engine/weak_ref.h"
#include "platform/ui/i_pointer_down_handler.h"

namespace pw {

class Animator;

// A button that plays its press animation as soon as the finger goes down and
// runs its actions a moment later, so the animation is seen first.
class AnimatedButton : public Component, public IPointerDownHandler {
public:
    bool Interactable = true;
    Event<> OnClick;
    WeakRef<Animator> ButtonAnimator;  // found on the object when not set
    std::string PressTriggerName = "Pressed";
    float ButtonInvokeDelay = 0.15f;

    void OnPointerDown(PointerEventData& data) override;
    void Press();
    void InvokeOnClickAction() { OnClick(); }
};

}  // namespace pw
