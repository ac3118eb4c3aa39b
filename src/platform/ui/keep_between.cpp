/*
 * Trims a rectangle horizontally so that it stays clear of its neighbours. Each pass first
 * reconstructs the authored edges from the current ones, then clips them against the neighbours'
 * extents and converts the result back to position and size. Starting from the authored values
 * lets the rectangle widen again when a neighbour shrinks or hides.
 */
#include "platform/ui/keep_between.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace pw {

namespace {

// The neighbour's horizontal extent in the parent's space; none while hidden.
std::optional<Vector2> ExtentIn(const RectTransform& parent, RectTransform* neighbour) {
    if (neighbour == nullptr || !neighbour->Owner().ActiveInHierarchy()) return std::nullopt;
    Vector2 corners[4];
    neighbour->GetWorldCorners(corners);
    float low = INFINITY, high = -INFINITY;
    for (Vector2 corner : corners) {
        float x = parent.InverseTransformPoint(corner).x;
        low = std::min(low, x);
        high = std::max(high, x);
    }
    return Vector2{low, high};
}

}  // namespace

void KeepBetween::Fit(RectTransform& rect, const RectTransform& parent) {
    if (!_authored) _authored = Authored{rect.AnchoredPosition().x, rect.SizeDelta().x};

    // Where the authored rectangle lies now, from where it lies after the last pass.
    float pivot = rect.Pivot().x;
    float currentLeft = rect.LocalPosition().x + rect.GetRect().XMin();
    float growth = _authored->SizeDeltaX - rect.SizeDelta().x;
    // Undoes the last pass: growing back by 100 around a pivot of 0.5 moves the left edge 50 to
    // the left.
    float authoredLeft =
        currentLeft + (_authored->PositionX - rect.AnchoredPosition().x) - pivot * growth;
    float authoredRight = authoredLeft + rect.GetRect().width + growth;

    float left = authoredLeft, right = authoredRight;
    if (std::optional<Vector2> extent = ExtentIn(parent, Left.Get())) {
        left = std::max(left, extent->y + Gap);
    }
    if (std::optional<Vector2> extent = ExtentIn(parent, Right.Get())) {
        right = std::min(right, extent->x - Gap);
    }
    // When the neighbours leave no room, the width stops at zero and the left limit wins.
    right = std::max(right, left);

    float widthChange = (right - left) - (authoredRight - authoredLeft);
    float sizeDelta = _authored->SizeDeltaX + widthChange;
    // Pushing the left edge in by 30 at pivot 0.5 narrows the width by 30 and moves the position
    // 30 - 15 = 15.
    float position = _authored->PositionX + (left - authoredLeft) + pivot * widthChange;
    Vector2 size = rect.SizeDelta();
    Vector2 anchored = rect.AnchoredPosition();
    if (std::abs(size.x - sizeDelta) > 0.01f) rect.SetSizeDelta({sizeDelta, size.y});
    if (std::abs(anchored.x - position) > 0.01f) rect.SetAnchoredPosition({position, anchored.y});
}

}  // namespace pw
