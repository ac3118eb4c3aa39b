/*
 * Measures and places children in a single row or column. CalcAlongAxis turns the sizes from
 * ChildSizes into group totals, summing along the main axis and taking the largest across it.
 * SetChildrenAlongAxis then shares out the real size using those totals, so an axis must be
 * measured before it is placed. Both passes call ChildSizes with the same flags, which keeps the
 * totals consistent with the shares.
 */
#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace pw {

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis,
                                                 bool controlSize, bool forceExpand, float& min,
                                                 float& preferred, float& flexible) const {
    // A child whose size isn't controlled reports its SizeDelta as both minimum and preferred, so
    // it never shrinks.
    if (!controlSize) {
        min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = PaddingOnAxis(axis);
    bool controlSize = axis == 0 ? ChildControlWidth : ChildControlHeight;
    bool forceExpand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // True when the axis runs across the line of children: heights in a row, widths in a column.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : _children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + Spacing;
            totalPreferred += preferred + Spacing;
            totalFlexible += flexible;
        }
    }
    // Takes back the gap added after the last child: padding 20, children of 100 and 50 and
    // spacing 10 give 20 + 110 + 60 - 10 = 180.
    if (!alongOtherAxis && !_children.empty()) {
        totalMin -= Spacing;
        totalPreferred -= Spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Vector2 rectSize = OwnRect().Size();
    float size = axis == 0 ? rectSize.x : rectSize.y;
    bool controlSize = axis == 0 ? ChildControlWidth : ChildControlHeight;
    bool forceExpand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    if (alongOtherAxis) {
        float inner = size - PaddingOnAxis(axis);
        for (RectTransform* child : _children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With size 200, inner 180, min 50 and preferred 120, a rigid child gets 120 and a
            // flexible one the full 180.
            float required = std::clamp(inner, min, flexible > 0.0f ? size : preferred);
            float start = StartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float childSize = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
                // The child keeps its own size and is aligned inside its slot: a 100 child in a
                // 180 slot at alignment 0.5 moves 40.
                SetChildAlongAxis(*child, axis, start + (required - childSize) * alignment);
            }
        }
        return;
    }
    float pos = axis == 0 ? Padding.Left : Padding.Top;
    float flexibleMultiplier = 0.0f;
    float surplus = size - _totalPreferred[axis];
    if (surplus > 0.0f) {
        // With nothing flexible to absorb the surplus, the whole line shifts by the alignment
        // instead. Padding is subtracted because the total already includes it.
        if (_totalFlexible[axis] == 0.0f) {
            pos = StartOffset(axis, _totalPreferred[axis] - PaddingOnAxis(axis));
        } else {
            // A surplus of 60 over a total flexible of 3 adds 20 per unit of flexibility.
            flexibleMultiplier = surplus / _totalFlexible[axis];
        }
    }
    float minMaxLerp = 0.0f;
    // Short of the preferred total, children all move the same fraction from minimum to preferred:
    // totals of 100 and 300 in a size of 150 give 0.25. Equal totals would divide by zero, so they
    // are skipped.
    if (_totalMin[axis] != _totalPreferred[axis]) {
        minMaxLerp =
            Mathf::Clamp01((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]));
    }
    for (RectTransform* child : _children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp);
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not the child's own size, so uncontrolled children stay evenly
        // spaced.
        pos += childSize + Spacing;
    }
}

}  // namespace pw
