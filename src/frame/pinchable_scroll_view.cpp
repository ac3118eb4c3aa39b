/*
 * Counts the fingers that are down each frame and, when there are exactly two, turns the change in
 * their distance into a target zoom, toward which the content's scale then eases. Update drives
 * this: StartPinch records the starting distance and zoom, and UpdatePinch derives CurrentZoom
 * from them.
 */
#include "frame/pinchable_scroll_view.h"

#include <cmath>
#include <vector>

#include "platform/engine/time.h"
#include "platform/render/input_events.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace pw {

namespace {

std::vector<const PointerState*> TouchesDown() {
    std::vector<const PointerState*> touches;
    for (const PointerState& pointer : InputEvents::Current().Pointers()) {
        if (pointer.IsMouse) continue;
        if (pointer.Phase == PointerPhase::Up || pointer.Phase == PointerPhase::Cancel) continue;
        touches.push_back(&pointer);
    }
    return touches;
}

}  // namespace

void PinchableScrollView::Awake() {
    // The game switches multi-touch off at start-up in release builds; a view
    // that pinches needs it back.
    InputEvents::Current().SetMultiTouchEnabled(true);
}

float PinchableScrollView::TouchDistance() const {
    RectTransform* content = Content();
    std::vector<const PointerState*> touches = TouchesDown();
    // Zero stands for no measurable distance; if StartPinch stores it, UpdatePinch leaves the zoom
    // alone instead of dividing by it.
    if (content == nullptr || touches.size() < 2) return 0.0f;
    Vector2 a = content->InverseTransformPoint(EventSystem::ToScreen(touches[0]->X, touches[0]->Y));
    Vector2 b = content->InverseTransformPoint(EventSystem::ToScreen(touches[1]->X, touches[1]->Y));
    return Vector2::Distance(a, b);
}

void PinchableScrollView::StartPinch() {
    RectTransform* content = Content();
    float scale = content != nullptr ? content->LocalScale().x : 1.0f;
    _zoomAtPinchStart = CurrentZoom;
    _panBlocked = true;
    // Distances are measured in content space, where they shrink as the content grows. Multiplying
    // by the scale cancels that, so the zoom does not feed back into its own measurement.
    _initialPinchDistance = TouchDistance() * scale;
}

void PinchableScrollView::UpdatePinch() {
    RectTransform* content = Content();
    if (content == nullptr || _initialPinchDistance <= 0.0f) return;
    float distance = TouchDistance() * content->LocalScale().x;
    // Fingers moving from 200 to 300 apart, starting at zoom 1.2, give 300 / 200 * 1.2 = 1.8.
    // Starting at 1.6 the result is 2.4, which the default maximum cuts to 2.
    CurrentZoom =
        Mathf::Clamp(distance / _initialPinchDistance * _zoomAtPinchStart, MinZoom, MaxZoom);
}

void PinchableScrollView::Update() {
    // A lock also freezes the easing, so a zoom under way stops where it is.
    if (Locked) return;
    std::size_t touches = TouchesDown().size();
    if (touches == 2) {
        if (!_pinching) {
            StartPinch();
            _pinching = true;
        }
        UpdatePinch();
    } else {
        _pinching = false;
        if (touches == 0) _panBlocked = false;
    }
    RectTransform* content = Content();
    if (content == nullptr) return;
    Vector3 scale = content->LocalScale();
    if (std::fabs(scale.x - CurrentZoom) > PinchThreshold) {
        // At the default speed and 60 frames a second, t is about 0.17, so each frame covers a
        // sixth of the remaining gap. The clamp keeps a long frame from overshooting.
        float t = Mathf::Clamp01(ZoomLerpSpeed * Time::DeltaTime());
        content->SetLocalScale(Vector3::Lerp(scale, {CurrentZoom, CurrentZoom, CurrentZoom}, t));
    }
}

void PinchableScrollView::SetContentAnchoredPosition(Vector2 position) {
    if (_pinching || _panBlocked) return;
    ScrollRect::SetContentAnchoredPosition(position);
}

void PinchableScrollView::OnEndDrag(PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    if (OnReleasedDrag) OnReleasedDrag();
}

}  // namespace pw
