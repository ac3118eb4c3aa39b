/*
 * Moves a content rectangle under a viewport in answer to drags, wheel turns, inertia and
 * spring-back. The drag and wheel handlers work out a wanted anchored position, CalculateOffset
 * tells how far it would leave a gap at an edge, and SetContentAnchoredPosition writes it.
 * LateUpdate then springs or coasts content that is not held, samples the speed of content that
 * is, and raises OnValueChanged when position or bounds differ from those saved by UpdatePrevData.
 * These steps share the cached view and content bounds, so UpdateBounds has to run before they are
 * read.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"

namespace pw {

namespace {

// Critically damped spring towards `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates e^-x without calling exp: at x = 1 it gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True once the step has reached or passed the target; the value then snaps there and the
    // velocity becomes zero, so the spring does not swing past.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = dt > 0.0f ? (output - originalTo) / dt : 0.0f;
    }
    return output;
}

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return Owner().GetRectTransform();
}

void ScrollRect::UpdateBounds() const {
    RectTransform* viewport = Viewport();
    RectTransform* content = Content();
    if (viewport == nullptr) return;
    _viewBounds = viewport->GetRect();
    if (content == nullptr) {
        _contentBounds = {};
        return;
    }
    Vector2 corners[4];
    content->GetWorldCorners(corners);
    Affine2D toView = viewport->WorldToLocal();
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (Vector2 c : corners) {
        Vector2 p = toView.Apply(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Vector2 size{x1 - x0, y1 - y0};
    Vector2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    // Content smaller than the view behaves as if it were as big as the view,
    // grown around its pivot.
    Vector2 pivot = content->Pivot();
    Vector2 excess = _viewBounds.Size() - size;
    if (excess.x > 0.0f) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = _viewBounds.width;
    }
    if (excess.y > 0.0f) {
        // With a view 100 high and content from -10 to 50 with pivot 1, the excess is 40: the
        // centre goes from 20 to 0 and the top stays at 50.
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = _viewBounds.height;
    }
    _contentBounds = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns the correction that closes a gap at an edge after moving by `delta`, or zero. With a
// view of 0..100 and content of 0..300, a move of +20 leaves a gap of 20 on the left and returns
// -20. Relies on the cached bounds matching the content's present position.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (Movement == MovementType::Unrestricted) return offset;
    Vector2 min = _contentBounds.Position(), max{_contentBounds.XMax(), _contentBounds.YMax()};
    if (Horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = _viewBounds.XMax() - max.x;
        float minOffset = _viewBounds.XMin() - min.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (Vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = _viewBounds.YMax() - max.y;
        float minOffset = _viewBounds.YMin() - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // Grows ever slower and stays below the view size: 100 past the edge of a view 100 wide gives
    // about 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = Content();
    if (content == nullptr) return;
    Vector2 current = content->AnchoredPosition();
    if (!Horizontal) position.x = current.x;
    if (!Vertical) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

Vector2 ScrollRect::NormalizedPosition() const {
    UpdateBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = Axis(_contentBounds.Size(), axis);
        float viewSize = Axis(_viewBounds.Size(), axis);
        float contentMin = Axis(_contentBounds.Position(), axis);
        float viewMin = Axis(_viewBounds.Position(), axis);
        if (contentSize <= viewSize) {
            Axis(result, axis) = viewMin > contentMin ? 1.0f : 0.0f;
        } else {
            // A view of 0..100 over content of -50..250 gives 50 / 200 = 0.25; content stretched
            // past an edge gives a value outside 0..1.
            Axis(result, axis) = (viewMin - contentMin) / (contentSize - viewSize);
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = Content();
    if (content == nullptr) return;
    UpdateBounds();
    float hidden = Axis(_contentBounds.Size(), axis) - Axis(_viewBounds.Size(), axis);
    // The inverse of NormalizedPosition: 0.25 of 200 hidden units puts the content's lower edge 50
    // below the view's.
    float wantedMin = Axis(_viewBounds.Position(), axis) - value * hidden;
    float move = wantedMin - Axis(_contentBounds.Position(), axis);
    if (std::fabs(move) <= 0.01f) return;
    Vector2 position = content->AnchoredPosition();
    Axis(position, axis) += move;
    content->SetAnchoredPosition(position);
    // Leftover speed would carry the content away from the requested place in the next LateUpdate.
    _velocity = {};
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.Button != 0) return;
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* viewport = Viewport();
    RectTransform* content = Content();
    if (data.Button != 0 || viewport == nullptr || content == nullptr) return;
    UpdateBounds();
    // Viewport space does not move along with the content, so this start and later pointer
    // positions can be compared.
    _pointerStartLocal = viewport->InverseTransformPoint(data.Position);
    _contentStartPosition = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* viewport = Viewport();
    RectTransform* content = Content();
    if (!_dragging || data.Button != 0 || viewport == nullptr || content == nullptr) return;
    Vector2 local = viewport->InverseTransformPoint(data.Position);
    UpdateBounds();
    // Measured from the start of the drag, so content held back at an edge is under the same point
    // again once the pointer returns.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The position is at the edge now; elastic movement gives part of the pull back, about 35.5 of
    // 100 in a view 100 long.
    if (Movement == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, _viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.Button != 0) return;
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& /*data*/, Vector2 delta) {
    RectTransform* content = Content();
    if (_dragging || content == nullptr) return;
    // A list that moves one way takes a turn of the other axis as its own: the
    // wheel scrolls a row sideways, a sideways swipe scrolls a column.
    if (Vertical && !Horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta = {0.0f, -delta.x};
    // Wheel up by 1 becomes x = -1, which moves the content right and shows what is on the left.
    if (Horizontal && !Vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta = {-delta.y, 0.0f};
    UpdateBounds();
    _velocity = {};
    // Turning the wheel up shows what is above: the content moves down.
    Vector2 current = content->AnchoredPosition();
    Vector2 position = current + Vector2{-delta.x, -delta.y} * ScrollSensitivity;
    if (Movement != MovementType::Unrestricted) {
        Vector2 offset = CalculateOffset(position - current);
        position += offset;
        if (Movement == MovementType::Elastic) {
            if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, _viewBounds.width);
            if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, _viewBounds.height);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::UpdatePrevData() {
    RectTransform* content = Content();
    _prevPosition = content != nullptr ? content->AnchoredPosition() : Vector2{};
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
}

void ScrollRect::OnEnable() {
    // Moves made before the first frame (a list snapped at start) still count
    // as changes then.
    UpdateBounds();
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    // Left set, this flag would make OnScroll return early and keep LateUpdate from springing
    // back.
    _dragging = false;
    _velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content();
    if (content == nullptr) return;
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!_dragging && dt > 0.0f && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& velocity = Axis(_velocity, axis);
            // Each axis decides alone: one past an edge springs back while the other may still
            // coast.
            if (Movement == MovementType::Elastic && Axis(offset, axis) != 0.0f) {
                float current = Axis(position, axis);
                Axis(position, axis) =
                    SmoothDamp(current, current + Axis(offset, axis), velocity, Elasticity, dt);
                if (std::fabs(velocity) < 1.0f) velocity = 0.0f;
            } else if (Inertia) {
                // The exponents of successive frames add up, so the slowdown does not depend on
                // the frame rate: at 0.135, half a second keeps about 0.367 of the speed.
                velocity *= std::pow(DecelerationRate, dt);
                if (std::fabs(velocity) < 1.0f) velocity = 0.0f;
                Axis(position, axis) += velocity * dt;
            } else {
                velocity = 0.0f;
            }
        }
        if (Movement == MovementType::Clamped) {
            // Needs the content still unmoved, since the cached bounds belong to its old position.
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && Inertia && dt > 0.0f) {
        Vector2 fresh = (content->AnchoredPosition() - _prevPosition) / dt;
        // Blends towards the latest speed: at dt = 1/60 the weight is about 0.17, and from 0.1
        // seconds on it is 1. Holding still feeds in zeros, so a pause before release fades the
        // throw.
        _velocity = Vector2::Lerp(_velocity, fresh, std::min(1.0f, dt * 10.0f));
    }
    UpdateBounds();
    Vector2 now = content->AnchoredPosition();
    if (_viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds ||
        now != _prevPosition) {
        // Saved before the event, so a handler that moves the content is noticed as a new change
        // in the next LateUpdate.
        UpdatePrevData();
        OnValueChanged(NormalizedPosition());
    }
}

}  // namespace pw
