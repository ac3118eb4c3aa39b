/*
 * Shrinks a rectangle uniformly when its parent is narrower than MinWidth, and enlarges its
 * stretched sides so they still span the parent.
 */
#include "platform/ui/fit_to_width.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace pw {

void FitToWidth::Fit(RectTransform& rect, const RectTransform& parent) {
    if (MinWidth <= 0.0f) return;
    // Captured once, because later SizeDelta values already include the growth added below.
    if (!_authoredSizeDelta) _authoredSizeDelta = rect.SizeDelta();
    Vector2 area = parent.Size();
    if (area.x <= 0.0f) return;
    float scale = std::min(1.0f, area.x / MinWidth);
    // Stretched sides get back, in local units, what the scale takes away.
    float grow = 1.0f / scale - 1.0f;
    Vector2 stretch = rect.AnchorMax() - rect.AnchorMin();
    // With a 540 parent and MinWidth 1080, scale is 0.5 and grow is 1: a fully stretched width
    // becomes 1080 local units, drawn as 540.
    Vector2 sizeDelta{_authoredSizeDelta->x + area.x * grow * stretch.x,
                      _authoredSizeDelta->y + area.y * grow * stretch.y};
    Vector2 size = rect.SizeDelta();
    if (std::abs(size.x - sizeDelta.x) > 0.01f || std::abs(size.y - sizeDelta.y) > 0.01f) {
        rect.SetSizeDelta(sizeDelta);
    }
    Vector3 current = rect.LocalScale();
    if (std::abs(current.x - scale) > 0.0001f || std::abs(current.y - scale) > 0.0001f) {
        rect.SetLocalScale(Vector3{scale, scale, current.z});
    }
}

}  // namespace pw
