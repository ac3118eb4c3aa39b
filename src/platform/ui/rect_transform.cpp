/*
 * Computes a rectangle's size, pivot position and world matrix from its anchor settings and its
 * parent's rectangle. Setters store a value and bump an epoch shared by every instance; nothing is
 * recomputed at that point. The next read goes through Refresh, which notices the stale epoch,
 * refreshes the parent the same way and stores the results, so a read brings its ancestors up to
 * date too. The offset, stretch and inset helpers only rewrite the stored anchors, size delta and
 * anchored position.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace pw {

namespace {

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

RectTransform::RectTransform() {
    Owner().AttachRectTransform(this);
    MarkAllDirty();
}

RectTransform& RectTransform::Create(std::string name, GameObject* parent) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    return object.AddComponent<RectTransform>();
}

void RectTransform::OnDestroy() {
    // A different transform may have been attached since, and that one has to stay registered.
    if (Owner().GetRectTransform() == this) Owner().AttachRectTransform<RectTransform>(nullptr);
    MarkAllDirty();
}

// An equal value returns out of the setter itself, so repeating the same write every frame leaves
// all caches valid.
#define PW_SET_FIELD(field, value)  \
    if ((field) == (value)) return; \
    (field) = (value);              \
    MarkAllDirty();

void RectTransform::SetAnchorMin(Vector2 value) {
    PW_SET_FIELD(_anchorMin, value)
}
void RectTransform::SetAnchorMax(Vector2 value) {
    PW_SET_FIELD(_anchorMax, value)
}
// The anchored position stays, so the rectangle shifts: with both anchors at one point and width
// 100, going from pivot 0.5 to 0 moves the left offset from -50 to 0.
void RectTransform::SetPivot(Vector2 value) {
    PW_SET_FIELD(_pivot, value)
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
    PW_SET_FIELD(_anchoredPosition, value)
}
void RectTransform::SetSizeDelta(Vector2 value) {
    PW_SET_FIELD(_sizeDelta, value)
}
void RectTransform::SetLocalScale(Vector3 value) {
    PW_SET_FIELD(_localScale, value)
}
void RectTransform::SetRotation(float degrees) {
    PW_SET_FIELD(_rotation, degrees)
}

#undef PW_SET_FIELD

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Vector2{_sizeDelta.x * _pivot.x, _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition +
           Vector2{_sizeDelta.x * (1.0f - _pivot.x), _sizeDelta.y * (1.0f - _pivot.y)};
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size delta 100 and
// position 0, asking for -20 gives offset 30, size delta 70 and position 15, so the upper offset
// stays at 15 + 35 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - OffsetMin();
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPosition(_anchoredPosition +
                        Vector2{offset.x * (1.0f - _pivot.x), offset.y * (1.0f - _pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - OffsetMax();
    SetSizeDelta(_sizeDelta + offset);
    SetAnchoredPosition(_anchoredPosition + Vector2{offset.x * _pivot.x, offset.y * _pivot.y});
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* parent = ParentRect();
    Vector2 parentSize = parent != nullptr ? parent->Size() : Vector2{};
    Vector2 delta = _sizeDelta;
    if (axis == Axis::Horizontal) {
        // A parent 400 wide with anchors at 0.25 and 0.75 already gives 200, so a size of 300
        // needs a delta of 100.
        delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    } else {
        delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    }
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = _anchorMin, max = _anchorMax, delta = _sizeDelta, pos = _anchoredPosition;
    if (horizontal) {
        min.x = max.x = anchor;
        delta.x = size;
        // From the right edge with inset 10, size 100 and pivot 0.5 this is -60, which puts the
        // right side at -10.
        pos.x = fromEnd ? -inset - size * (1.0f - _pivot.x) : inset + size * _pivot.x;
    } else {
        min.y = max.y = anchor;
        delta.y = size;
        pos.y = fromEnd ? -inset - size * (1.0f - _pivot.y) : inset + size * _pivot.y;
    }
    SetAnchors(min, max);
    SetSizeDelta(delta);
    SetAnchoredPosition(pos);
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = Owner().Parent();
    return parent != nullptr ? parent->GetRectTransform() : nullptr;
}

void RectTransform::Refresh() const {
    if (_cachedEpoch == _epoch) return;
    RectTransform* parent = ParentRect();
    Rect parentRect = parent != nullptr ? parent->GetRect() : Rect{};
    Vector2 size{parentRect.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                 parentRect.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    _rect = Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    // The pivot picks the reference point between the anchors on each axis, so anchors 0 and 1
    // with pivot 0.5 refer to the parent's middle.
    Vector2 anchorRef = Lerp2(_anchorMin, _anchorMax, _pivot);
    _localPosition = parentRect.Position() +
                     Vector2{parentRect.width * anchorRef.x, parentRect.height * anchorRef.y} +
                     _anchoredPosition;
    Affine2D local = Affine2D::Trs(_localPosition, _rotation, {_localScale.x, _localScale.y});
    _world = parent != nullptr ? parent->LocalToWorld() * local : local;
    _cachedEpoch = _epoch;
}

Rect RectTransform::GetRect() const {
    Refresh();
    return _rect;
}

Vector2 RectTransform::LocalPosition() const {
    Refresh();
    return _localPosition;
}

// The reference points into the cache, so a later change followed by a read alters what it shows.
const Affine2D& RectTransform::LocalToWorld() const {
    Refresh();
    return _world;
}

void RectTransform::SetPosition(Vector2 world) {
    RectTransform* parent = ParentRect();
    Vector2 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    // Anchored and local position differ by a term that this move does not change, so both shift
    // by the same difference.
    SetAnchoredPosition(_anchoredPosition + (inParent - LocalPosition()));
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
    Rect r = GetRect();
    const Affine2D& m = LocalToWorld();
    corners[0] = m.Apply({r.XMin(), r.YMin()});
    corners[1] = m.Apply({r.XMin(), r.YMax()});
    corners[2] = m.Apply({r.XMax(), r.YMax()});
    corners[3] = m.Apply({r.XMax(), r.YMin()});
}

Rect RectTransform::WorldRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return Rect::MinMax(x0, y0, x1, y1);
}

// Tests in local space, so a rotated rectangle is hit by its real shape and not by its WorldRect
// bounds; edges count as inside.
bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Rect r = GetRect();
    Vector2 local = InverseTransformPoint(world);
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace pw
