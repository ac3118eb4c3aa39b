#pragma once

#include "platform/engine/math.h"

namespace pw {

// The two colours of a gradient effect: StartColor is its first colour, EndColor its second.
struct GradientInfo {
    Color StartColor{1.0f, 0.0f, 0.0f, 1.0f};
    Color EndColor{0.0f, 0.0f, 1.0f, 1.0f};

    friend bool operator==(const GradientInfo&, const GradientInfo&) = default;
};

}  // namespace pw
