/*
 * Names the two styles a screen transition can have, with fixed numeric values.
 */
#pragma once

namespace pw {

enum class ScreenTransitionAnimationType {
    Fade = 0,
    Swipe = 1,
};

}  // namespace pw
