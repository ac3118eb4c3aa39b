#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/layout_element_source.h"

namespace pw {

// Sizes a layout author gives an object, overriding what its graphics report.
// A negative component leaves that size to the others. IgnoreLayout takes the
// object out of its parent's group.
class LayoutElement : public Component, public LayoutElementSource {
public:
    bool IgnoreLayout = false;
    Vector2 MinSize{-1.0f, -1.0f};
    Vector2 PreferredSize{-1.0f, -1.0f};
    Vector2 FlexibleSize{-1.0f, -1.0f};
    int Priority = 1;

    float MinWidth() const override { return MinSize.x; }
    float PreferredWidth() const override { return PreferredSize.x; }
    float FlexibleWidth() const override { return FlexibleSize.x; }
    float MinHeight() const override { return MinSize.y; }
    float PreferredHeight() const override { return PreferredSize.y; }
    float FlexibleHeight() const override { return FlexibleSize.y; }
    int LayoutPriority() const override { return Priority; }
};

}  // namespace pw
