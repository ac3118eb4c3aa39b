#pragma once

#include "platform/engine/event.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/selectable.h"

namespace pw {

// A control that runs OnClick when tapped (press and release on it without a
// drag), while it is active and interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& data) override;

protected:
    // The click itself: fires OnClick when the button is active and
    // interactable. Subclasses that delay or filter taps call it later.
    void Press();
};

}  // namespace pw
