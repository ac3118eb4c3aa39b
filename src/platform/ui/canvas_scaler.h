#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace pw {

// Scales a root canvas so that a layout made for the reference resolution fits
// the screen: with Match at 1 the canvas is always ReferenceResolution.y units
// high, with 0 always ReferenceResolution.x wide, in between a blend in log
// space.
class CanvasScaler : public Component {
public:
    Vector2 ReferenceResolution{1080.0f, 1920.0f};
    float Match = 1.0f;

    // Screen pixels per canvas unit for the given screen size.
    float ScaleFactorFor(Vector2 screenSize) const;
};

}  // namespace pw
