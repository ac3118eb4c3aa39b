#pragma once

#include "platform/engine/component.h"
#include "platform/ui/layout_controller.h"

namespace pw {

class RectTransform;

// A component that sets its own rectangle from its parent's in the layout's
// width pass, taking part in layout while it is enabled. Subclasses say how.
class ParentFitter : public Component, public LayoutController {
public:
    void SetLayoutHorizontal() final;
    void SetLayoutVertical() final {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Runs only on an object with a rectangle under a parent rectangle.
    virtual void Fit(RectTransform& rect, const RectTransform& parent) = 0;
};

}  // namespace pw
