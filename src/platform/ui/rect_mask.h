#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace pw {

// Clips the drawing and the pointer hits of everything under its object to its
// rectangle (axis-aligned).
class RectMask : public Component {
public:
    // World rectangle that children are clipped to.
    Rect ClipRect() const;
};

}  // namespace pw
