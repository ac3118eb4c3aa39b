#pragma once

namespace pw {

class RectTransform;

// Reads the layout sizes of an object from all its sources: the highest
// priority source with an opinion wins, ties take the largest value.
class LayoutUtility {
public:
    // axis 0 horizontal, 1 vertical.
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace pw
