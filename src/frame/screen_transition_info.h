#pragma once

#include <functional>

#include "frame/screen_transition_animation_type.h"

namespace pw {

// How one screen comes in or goes out; set by the screen's layout.
struct ScreenTransitionInfo {
    // False: the change is instant.
    bool Animate = true;
    ScreenTransitionAnimationType AnimationType = ScreenTransitionAnimationType::Fade;
    float AnimationDuration = 0.3f;
    // Easing over the tween's normalised time; linear when empty.
    std::function<float(float)> AnimationCurve;
};

}  // namespace pw
