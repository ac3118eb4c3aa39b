#pragma once

#include "frame/canvas_object.h"
#include "platform/engine/weak_ref.h"

namespace pw {

// A control the tutorial can lift above its dim: its own canvas is raised by
// sorting order, and a highlight object shows while it is showcased.
class ShowcasedControl : public CanvasObject {
public:
    // Shown while the control is showcased; may be absent.
    WeakRef<GameObject> ShowcaseObject;
    // The canvas order the control returns to.
    int DefaultSortingOrder = 0;

    virtual void Showcase();
    virtual void Hide();
    // Raises the control's canvas to `order` (DefaultSortingOrder puts it back).
    void SetSortingOrder(int order);
    int SortingOrder() const;

protected:
    void Awake() override;
};

}  // namespace pw
