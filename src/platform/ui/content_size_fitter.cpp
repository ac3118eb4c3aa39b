/*
 * Sets the owner's rectangle to the minimum or preferred size of its content, one axis at a time,
 * while registered with the layout rebuilder between enable and disable.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace pw {

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Register(*this, *this);
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Unregister(*this);
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? HorizontalFit : VerticalFit;
    RectTransform* rect = Owner().GetRectTransform();
    // An unconstrained axis keeps the size it has.
    if (mode == FitMode::Unconstrained || rect == nullptr) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                          : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace pw
