/*
 * Base behaviour for layout groups: it gathers the children to be placed, stores the totals a
 * subclass computes, and turns offsets from the top-left into anchored rectangles. The child list
 * is filled in the horizontal input pass and stays in use through the later passes of the same
 * layout run.
 */
#include "platform/ui/layout_group.h"

#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace pw {

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(*this, *this);
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(*this);
}

RectTransform& LayoutGroup::OwnRect() const {
    RectTransform* rect = Owner().GetRectTransform();
    if (rect == nullptr) rect = &Owner().AddComponent<RectTransform>();
    return *rect;
}

// A subclass that overrides this still has to call it before reading _children. Pointers from the
// previous run are dropped first, so the list follows hierarchy changes.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _children.clear();
    for (GameObject* child : Owner().Children()) {
        if (!child->ActiveInHierarchy()) continue;
        RectTransform* rect = child->GetRectTransform();
        if (rect == nullptr || LayoutUtility::IgnoresLayout(*rect)) continue;
        _children.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 min = child.AnchorMin(), max = child.AnchorMax();
    Vector2 delta = child.SizeDelta(), anchored = child.AnchoredPosition();
    Vector2 pivot = child.Pivot();
    if (axis == 0) {
        min.x = max.x = 0.0f;
        delta.x = size;
        // Anchored positions refer to the pivot, so the pivot's share of the size is added to the
        // edge.
        anchored.x = pos + size * pivot.x;
    } else {
        min.y = max.y = 1.0f;
        delta.y = size;
        // Y points up, so distances from the top are negative: pos 10, size 40, pivot 0.5 gives
        // -30.
        anchored.y = -pos - size * (1.0f - pivot.y);
    }
    child.SetAnchors(min, max);
    child.SetSizeDelta(delta);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    float size = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
    SetChildAlongAxis(child, axis, pos, size);
}

// Value 5 gives 1.0 across and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int index = static_cast<int>(ChildAlignment);
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    float required = requiredSpace + PaddingOnAxis(axis);
    Vector2 size = OwnRect().Size();
    float available = axis == 0 ? size.x : size.y;
    // Negative when content overflows, which moves a centred or far-aligned start back past the
    // padding.
    float surplus = available - required;
    return (axis == 0 ? Padding.Left : Padding.Top) + surplus * AlignmentOnAxis(axis);
}

}  // namespace pw
