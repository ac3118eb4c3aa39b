#pragma once

#include <string>

#include "platform/engine/math.h"

namespace pw {

class RectTransform;

// The two ways a layout puts a child in its parent, so a layout file reads
// like the scene it builds.

// A pivot for children whose `position` gives their centre, whatever the anchor.
inline constexpr Vector2 CentrePivot{0.5f, 0.5f};

// A child of a fixed `size` anchored at one point of the parent (0..1 each
// way), its pivot `position` away from that point. The pivot sits at the
// anchor unless given, so {1, 1} with {-20, -20} keeps the child's top-right
// corner 20 units inside the parent's.
RectTransform& Placed(const std::string& name, RectTransform& parent, Vector2 anchor,
                      Vector2 position, Vector2 size);
RectTransform& Placed(const std::string& name, RectTransform& parent, Vector2 anchor,
                      Vector2 position, Vector2 size, Vector2 pivot);

// A child filling its parent, less the insets.
RectTransform& Stretched(const std::string& name, RectTransform& parent, float left = 0.0f,
                         float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

}  // namespace pw
