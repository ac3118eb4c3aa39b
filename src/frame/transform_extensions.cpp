/*
 * Changes a single coordinate of a rectangle's position or anchors by reading the current pair and
 * writing it back whole. The untouched coordinate is read afresh on each call, so X and Y calls
 * can follow in either order.
 */
#include "frame/transform_extensions.h"

#include "platform/ui/rect_transform.h"

namespace pw {

void TransformExtensions::SetAnchoredPositionX(RectTransform& rect, float x) {
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

void TransformExtensions::SetAnchoredPositionY(RectTransform& rect, float y) {
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

void TransformExtensions::SetAnchorMaxX(RectTransform& rect, float x) {
    rect.SetAnchorMax({x, rect.AnchorMax().y});
}

void TransformExtensions::SetAnchorMinX(RectTransform& rect, float x) {
    rect.SetAnchorMin({x, rect.AnchorMin().y});
}

}  // namespace pw
