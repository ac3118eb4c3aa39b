/*
 * Lists the haptic patterns a caller can ask for and declares the conversions between a pattern
 * and its text name.
 */
#pragma once

#include <optional>
#include <string_view>

namespace pw {

// The haptics platform's named patterns.
enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};

std::string_view HapticPatternName(HapticPattern pattern);
std::optional<HapticPattern> ParseHapticPattern(std::string_view name);

}  // namespace pw
