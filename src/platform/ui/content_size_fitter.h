#pragma once

#include "platform/engine/component.h"
#include "platform/ui/layout_controller.h"

namespace pw {

// Sizes its own rectangle to the layout size of its content (a text's
// measured size, a group's total), e.g. a list container that grows with its
// rows.
class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

}  // namespace pw
