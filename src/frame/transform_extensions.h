#pragma once

namespace pw {

class RectTransform;

// One-coordinate setters for layout rectangles; the other coordinate stays.
class TransformExtensions {
public:
    static void SetAnchoredPositionX(RectTransform& rect, float x);
    static void SetAnchoredPositionY(RectTransform& rect, float y);
    static void SetAnchorMaxX(RectTransform& rect, float x);
    static void SetAnchorMinX(RectTransform& rect, float x);
};

}  // namespace pw
