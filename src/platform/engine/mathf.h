/*
 * Plain constexpr float arithmetic without state; Lerp and InverseLerp pass their fraction through
 * Clamp01, while LerpUnclamped lets t run past either end.
 */
#pragma once

namespace pw {

// Scalar helpers for angles and interpolation.
class Mathf {
public:
    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;

    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    static constexpr float Clamp(float v, float lo, float hi) {
        return v < lo ? lo : (v > hi ? hi : v);
    }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of dividing by zero, and a may be the larger end: InverseLerp(10,
    // 0, 2) is 0.8.
    static constexpr float InverseLerp(float a, float b, float v) {
        return a == b ? 0.0f : Clamp01((v - a) / (b - a));
    }
};

}  // namespace pw
