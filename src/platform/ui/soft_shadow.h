#pragma once

#include "platform/ui/graphic.h"

namespace pw {

// A blurred rounded shadow under its object's rectangle, drawn from a baked
// nine-slice texture. Add it before the object's panel image so it draws
// first (graphics on one object draw in the order they were added).
class SoftShadow : public Graphic {
public:
    int Radius = 24;  // corner radius of the panel it sits under
    int Blur = 24;    // how far the shadow fades out past the panel's edge
    Vector2 Offset{0.0f, -10.0f};
    // Draw the middle even under an opaque panel on the same object (it is
    // always drawn when the panel is see-through or missing).
    bool FillCenter = false;

    SoftShadow() {
        RaycastTarget = false;
        _color = Color{0.0f, 0.0f, 0.0f, 0.28f};
    }

    void Draw(UIDrawContext& context) override;

private:
    bool CoveredByPanel() const;
};

}  // namespace pw
