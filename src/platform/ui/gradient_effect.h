#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace pw {

// Fills the image on the same object with a two-colour gradient instead of a
// flat colour: the sprite's shape and alpha stay, its colour runs from Start to
// End (top to bottom, or left to right). The image bakes the result into a
// texture once per size, so drawing costs one quad.
class GradientEffect : public Component {
public:
    enum class Direction { Vertical, Horizontal };

    Color Start = Color::White();
    Color End = Color::Black();
    Direction Dir = Direction::Vertical;

    // Colour at t (0 = start edge, 1 = end edge).
    Color At(float t) const { return Color::Lerp(Start, End, Mathf::Clamp01(t)); }
    // Identifies the colours and direction in cache keys.
    std::string Key() const;
};

}  // namespace pw
