#pragma once

#include "platform/engine/component.h"
#include "platform/ui/layout_controller.h"

namespace pw {

// Sizes its rectangle to cover the parent's while keeping the aspect ratio of
// the image on the same object, centred, `Padding` larger so no edge shows:
// a backdrop that fills any screen shape without stretching its picture.
class CoverFitter : public Component, public LayoutController {
public:
    float Padding = 4.0f;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}
    bool IsSelfController() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pw
