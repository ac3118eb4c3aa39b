#pragma once

#include "platform/engine/component.h"

namespace pw {

class RectTransform;

// Base of list items: quick access to the object's rectangle.
class UIComponent : public Component {
public:
    RectTransform& RectT() const;
};

}  // namespace pw
