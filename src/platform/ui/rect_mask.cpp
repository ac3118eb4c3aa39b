/*
 * Turns the owner's rect transform into a world clip rectangle, default-constructed when none
 * exists.
 */
#include "platform/ui/rect_mask.h"

#include "platform/ui/rect_transform.h"

namespace pw {

Rect RectMask::ClipRect() const {
    RectTransform* rect = Owner().GetRectTransform();
    return rect != nullptr ? rect->WorldRect() : Rect{};
}

}  // namespace pw
