#pragma once

#include "platform/engine/event.h"
#include "platform/engine/weak_ref.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_initialize_potential_drag_handler.h"
#include "platform/ui/selectable.h"

namespace pw {

class RectTransform;

// A value between MinValue and MaxValue picked by pressing or dragging along
// the slider. The fill rectangle grows from the start edge to the value and
// the handle sits at it (both through their anchors).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    SlideDirection Direction = SlideDirection::LeftToRight;
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    Event<float> OnValueChanged;

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    float Value() const { return _value; }
    // Clamped (and rounded with WholeNumbers); raises OnValueChanged on change.
    void SetValue(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& data);

    WeakRef<RectTransform> _fill;
    WeakRef<RectTransform> _handle;
    float _value = 0.0f;
};

}  // namespace pw
