/*
 * Gives the owner's rectangle, adding one first if there is none, so callers always get a valid
 * reference.
 */
#include "frame/ui_component.h"

#include "platform/ui/rect_transform.h"

namespace pw {

RectTransform& UIComponent::RectT() const {
    RectTransform* rect = Owner().GetRectTransform();
    if (rect == nullptr) rect = &Owner().AddComponent<RectTransform>();
    return *rect;
}

}  // namespace pw
