#pragma once

#include "platform/engine/math.h"
#include "platform/render/image.h"

namespace pw {

// Pictures baked once on the CPU and then drawn as plain textured quads, so no
// renderer draws per-vertex gradients or curved edges every frame, and every
// renderer shows the same pixels.
class ShapeImages {
public:
    // Top colour in the first row, bottom colour in the last.
    static Image VerticalGradient(int width, int height, Color top, Color bottom);
    static Image HorizontalGradient(int width, int height, Color left, Color right);
    // A rectangle with round corners of `radius` pixels and an anti-aliased edge.
    static Image RoundedRect(int width, int height, float radius, Color fill);
    // A soft shadow: the rounded rectangle inset by `blur`, fading out over
    // `blur` pixels to the image edge.
    static Image SoftShadow(int width, int height, float radius, float blur, Color color);
};

}  // namespace pw
