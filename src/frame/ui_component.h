#pragma once

#include "platform/engine/component.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class CanvasGroup;
class RectTransform;

// Base of list items: quick access to the object's rectangle and group.
class UIComponent : public Component {
public:
    RectTransform& RectT() const;
    // Looked up the first time (added when the object has none), then cached.
    CanvasGroup& CG();

private:
    WeakRef<CanvasGroup> _group;
};

}  // namespace pw
