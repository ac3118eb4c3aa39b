#pragma once

#include "platform/ui/layout_group.h"

namespace pw {

// Places children in one row or one column with spacing. With ChildControl*
// the group sets the children's sizes from their layout sizes (min, preferred,
// flexible); otherwise it keeps their sizes and only positions them. Force
// expand treats every child as flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0.0f;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand,
                    float& min, float& preferred, float& flexible) const;
};

}  // namespace pw
