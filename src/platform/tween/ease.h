#pragma once

namespace pw {

// The standard easing curves. Each maps 0 → 0 and 1 → 1; Back and Elastic
// overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    static constexpr float DefaultOvershoot = 1.70158f;
    // Tweens ease out quadratically unless told otherwise; sequences run linearly.
    static constexpr Ease DefaultTweenEase = Ease::OutQuad;

    // `t` in 0..1. `overshoot` is the Back overshoot and the Elastic amplitude;
    // `period` the Elastic period (0: the curve's usual one).
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot,
                          float period = 0.0f);
    static const char* Name(Ease ease);
    static constexpr int Count = static_cast<int>(Ease::InOutBounce) + 1;
};

}  // namespace pw
