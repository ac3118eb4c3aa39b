#include "frame/ui_component.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace pw {

RectTransform& UIComponent::RectT() const {
    RectTransform* rect = Owner().GetRectTransform();
    if (rect == nullptr) rect = &Owner().AddComponent<RectTransform>();
    return *rect;
}

CanvasGroup& UIComponent::CG() {
    if (CanvasGroup* group = _group.Get()) return *group;
    CanvasGroup* group = Owner().GetComponent<CanvasGroup>();
    if (group == nullptr) group = &Owner().AddComponent<CanvasGroup>();
    _group.Reset(group);
    return *group;
}

}  // namespace pw
