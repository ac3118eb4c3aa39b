/*
 * Turns progress into an eased fraction with a closed formula picked by the Ease value, keeping
 * nothing between calls. Evaluate settles both ends first, then switches to the curve. The elastic
 * and bounce In curves are the Out curve mirrored through (0.5, 0.5), and their InOut forms
 * squeeze both into half the time and height. Name indexes a table by enum value, so it relies on
 * the declaration order.
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace pw {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;

// Four parabolas that meet at height 1. Because n is d squared, the first reaches 1 exactly at t =
// 1/d; the added constants are the low points of the rebounds. At t = 0.5 the second piece gives
// 7.5625 * (0.5 - 0.5455)^2 + 0.75, about 0.766. Changing n, d or one offset alone opens a jump
// between pieces.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with amplitude a (at least 1) and period p.
float OutElastic(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    // The decay factor is still 2^-10, about 0.001, at t = 1, so the end value is set outright.
    if (t >= 1.0f) return 1.0f;
    if (p == 0.0f) p = 0.3f;
    float s;
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        // This phase shift makes the sine -1/a at t = 0, so the curve starts at 0. For a = 1 it
        // equals p/4, as in the branch above.
        s = p / (2.0f * kPi) * std::asin(1.0f / a);
    }
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}

float InElastic(float t, float a, float p) {
    return 1.0f - OutElastic(1.0f - t, a, p);
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
    // Progress outside 0..1 is clamped here, which also keeps the circular curves from taking the
    // root of a negative number and gives the exponential ones exact ends.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t
                            : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            return InElastic(t, s, period);
        case Ease::OutElastic:
            return OutElastic(t, s, period);
        case Ease::InOutElastic: {
            // The usual period is filled in before the helpers see it, since they would replace 0
            // with 0.3 instead.
            float p = period == 0.0f ? 0.45f : period;
            return t < 0.5f ? 0.5f * InElastic(2.0f * t, s, p)
                            : 0.5f + 0.5f * OutElastic(2.0f * t - 1.0f, s, p);
        }
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // The overshoot is enlarged for the half-length curves: 1.70158 becomes about 2.595.
            // Both halves give 0.5 at u = 1, whatever k is, so they join without a step.
            float k = s * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached for a value that is no enumerator; it behaves as Linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    // Must list the names in the enum's order and hold Count entries, or Name returns the wrong
    // text or reads past the table.
    static constexpr const char* kNames[] = {
        "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
        "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
        "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
        "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
        "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
        "InOutBounce"};
    int index = static_cast<int>(ease);
    return index >= 0 && index < Count ? kNames[index] : "?";
}

}  // namespace pw
