#pragma once

#include "features/vibration_types.h"
#include "platform/services/haptic_pattern.h"

namespace pw {

// One vibration type's pattern and the least time between two of its vibrations,
// set when the scene is built.
struct VibrationData {
    VibrationTypes VibrationType = VibrationTypes::Scratching;
    float IntervalMs = 0.0f;
    HapticPattern HapticType = HapticPattern::None;
};

}  // namespace pw
