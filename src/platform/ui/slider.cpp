/*
 * Turns pointer positions and assigned values into one stored value, and shows it by rewriting the
 * anchors of the fill and the handle. Setters and pointer input end in Set, which limits, stores,
 * redraws and then notifies. Reversed directions are mirrored both when the pointer is read and
 * when the visuals are placed, so the two agree.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/ui/rect_transform.h"

namespace pw {

namespace {

bool IsHorizontal(Slider::SlideDirection d) {
    return d == Slider::SlideDirection::LeftToRight || d == Slider::SlideDirection::RightToLeft;
}

bool IsReversed(Slider::SlideDirection d) {
    return d == Slider::SlideDirection::RightToLeft || d == Slider::SlideDirection::TopToBottom;
}

}  // namespace

void Slider::SetFillRect(RectTransform* fill) {
    _fill.Reset(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle.Reset(handle);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

float Slider::NormalizedValue() const {
    // Equal limits leave no range to measure against, so the fraction is taken as 0.
    if (MaxValue == MinValue) return 0.0f;
    return Mathf::InverseLerp(MinValue, MaxValue, _value);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::LerpUnclamped(MinValue, MaxValue, Mathf::Clamp01(normalized)));
}

void Slider::Set(float value, bool notify) {
    // The limits may be given in descending order; clamping needs them sorted.
    float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    float v = Mathf::Clamp(value, lo, hi);
    if (WholeNumbers) v = std::round(v);
    // An unchanged value raises no event but still redraws, because Direction and the limits are
    // public fields that may have changed since.
    if (v == _value) {
        UpdateVisuals();
        return;
    }
    // Stored before the event, so a handler that calls Value() reads the new value.
    _value = v;
    UpdateVisuals();
    if (notify) OnValueChanged(_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Applies limits assigned since the last Set and places the visuals, without telling
    // listeners.
    Set(_value, false);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool horizontal = IsHorizontal(Direction);
    bool reversed = IsReversed(Direction);
    if (RectTransform* fill = _fill.Get()) {
        Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
        float& start = horizontal ? min.x : min.y;
        float& end = horizontal ? max.x : max.y;
        if (reversed) {
            // With t = 0.25 the fill spans 0.75 to 1, growing from the far edge.
            start = 1.0f - t;
        } else {
            end = t;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handle.Get()) {
        Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
        float at = reversed ? 1.0f - t : t;
        if (horizontal) {
            min = {at, 0.0f};
            max = {at, 1.0f};
        } else {
            min = {0.0f, at};
            max = {1.0f, at};
        }
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& data) {
    RectTransform* area = Owner().GetRectTransform();
    if (area == nullptr) return;
    Rect rect = area->GetRect();
    Vector2 local = area->InverseTransformPoint(data.Position);
    // The rectangle's origin need not be 0: with x = -100 and width 200, a local x of 50 gives 150
    // / 200 = 0.75. An area without size reads as 0 instead of dividing by zero.
    float t = IsHorizontal(Direction) ? (rect.width > 0 ? (local.x - rect.x) / rect.width : 0.0f)
                                      : (rect.height > 0 ? (local.y - rect.y) / rect.height : 0.0f);
    t = Mathf::Clamp01(t);
    SetNormalizedValue(IsReversed(Direction) ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.Button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.Button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    (void)data;
}

}  // namespace pw
