/*
 * Creates named child rectangles under a parent, either at a fixed size around one anchor point or
 * stretched with insets.
 */
#include "platform/ui/placement.h"

#include "platform/ui/rect_transform.h"

namespace pw {

RectTransform& Placed(const std::string& name, RectTransform& parent, Vector2 anchor,
                      Vector2 position, Vector2 size) {
    return Placed(name, parent, anchor, position, size, anchor);
}

RectTransform& Placed(const std::string& name, RectTransform& parent, Vector2 anchor,
                      Vector2 position, Vector2 size, Vector2 pivot) {
    RectTransform& rect = RectTransform::Create(name, parent);
    // With both anchors at one point the size delta is the actual size, so the child does not grow
    // with its parent.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

RectTransform& Stretched(const std::string& name, RectTransform& parent, float left, float bottom,
                         float right, float top) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Stretch(left, bottom, right, top);
    return rect;
}

}  // namespace pw
