#pragma once

#include <optional>
#include <vector>

#include "platform/engine/math.h"

namespace pw {

class Graphic;

// One graphic as it will be drawn: in drawing order, with the opacity of the
// groups above it, the clip of the masks above it (world space) and whether
// those groups let pointers hit it.
struct UIDrawItem {
    Graphic* Target = nullptr;
    float Alpha = 1.0f;
    std::optional<Rect> Clip;
    bool RaycastAllowed = true;
};

// Walks the loaded scenes and lists every active graphic under a canvas in the
// order it is drawn: canvas layers sorted by sorting order (ties in hierarchy
// order), and inside a layer the hierarchy depth first. Pointer hits test the
// same list from the end.
class UIDrawOrder {
public:
    static void Collect(std::vector<UIDrawItem>& out);
};

}  // namespace pw
