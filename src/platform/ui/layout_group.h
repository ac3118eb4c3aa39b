#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/layout_controller.h"
#include "platform/ui/layout_element_source.h"
#include "platform/ui/text_anchor.h"

namespace pw {

class RectTransform;

struct LayoutPadding {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

// Base of the groups that place an object's active children (those that do
// not ignore layout). Children are anchored to the group's top-left corner and
// positioned from it, so content grows downwards.
class LayoutGroup : public Component, public LayoutElementSource, public LayoutController {
public:
    LayoutPadding Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;

    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }

    const std::vector<RectTransform*>& Children() const { return _children; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    RectTransform& OwnRect() const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Anchors the child to the top-left and puts it `pos` from the left (axis 0)
    // or top (axis 1) edge, with `size` when given.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    float AlignmentOnAxis(int axis) const;
    // Where content of `requiredSpace` (padding excluded) starts on the axis.
    float StartOffset(int axis, float requiredSpace) const;
    float PaddingOnAxis(int axis) const {
        return axis == 0 ? Padding.Left + Padding.Right : Padding.Top + Padding.Bottom;
    }

    std::vector<RectTransform*> _children;
    float _totalMin[2] = {0.0f, 0.0f};
    float _totalPreferred[2] = {0.0f, 0.0f};
    float _totalFlexible[2] = {0.0f, 0.0f};
};

}  // namespace pw
