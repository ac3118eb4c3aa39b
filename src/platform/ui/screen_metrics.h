#pragma once

#include <optional>

#include "platform/engine/math.h"

namespace pw {

// The size of the screen the interface lays out on, in screen pixels, and the
// part of it that no notch or rounded corner covers. On the desktop the screen
// is the renderer's design canvas (1080x1920) and the safe area is all of it;
// tests set other sizes and insets.
class ScreenMetrics {
public:
    static float Width() { return _width; }
    static float Height() { return _height; }
    static Vector2 Size() { return {_width, _height}; }
    static void SetSize(float width, float height);

    // In screen pixels with the origin at the bottom-left corner (y up).
    static Rect SafeArea() { return _safeArea.value_or(Rect{0.0f, 0.0f, _width, _height}); }
    static void SetSafeArea(std::optional<Rect> safeArea) { _safeArea = safeArea; }

    // Back to the design canvas with no insets.
    static void Reset();

private:
    static inline float _width = 1080.0f;
    static inline float _height = 1920.0f;
    static inline std::optional<Rect> _safeArea;
};

}  // namespace pw
