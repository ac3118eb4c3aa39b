/*
 * Hands out the current haptics object and converts patterns to and from text. Instance() prefers
 * the override stored by SetInstance and otherwise returns one shared object that does nothing.
 * Both name functions search the same table, so the two directions agree.
 */
#include "platform/services/haptics.h"

#include <array>
#include <utility>

namespace pw {

namespace {

class DesktopHaptics : public Haptics {
public:
    bool IsSupported() const override { return false; }
    void Play(HapticPattern) override {}
};

// Not owned: whoever installs it must keep it alive until it is replaced or reset to nullptr.
Haptics* g_override = nullptr;

constexpr std::array<std::pair<HapticPattern, std::string_view>, 10> Names{{
    {HapticPattern::Selection, "Selection"},
    {HapticPattern::Success, "Success"},
    {HapticPattern::Warning, "Warning"},
    {HapticPattern::Failure, "Failure"},
    {HapticPattern::LightImpact, "LightImpact"},
    {HapticPattern::MediumImpact, "MediumImpact"},
    {HapticPattern::HeavyImpact, "HeavyImpact"},
    {HapticPattern::RigidImpact, "RigidImpact"},
    {HapticPattern::SoftImpact, "SoftImpact"},
    {HapticPattern::None, "None"},
}};

}  // namespace

Haptics& Haptics::Instance() {
    static DesktopHaptics desktop;
    return g_override != nullptr ? *g_override : desktop;
}

void Haptics::SetInstance(Haptics* haptics) {
    g_override = haptics;
}

std::string_view HapticPatternName(HapticPattern pattern) {
    for (const auto& [value, name] : Names) {
        if (value == pattern) return name;
    }
    // Reached only for a value outside the table, such as an integer cast to the enum.
    return "None";
}

std::optional<HapticPattern> ParseHapticPattern(std::string_view name) {
    // The match is exact and case-sensitive: "success" gives nothing, while "None" gives the None
    // pattern.
    for (const auto& [value, text] : Names) {
        if (text == name) return value;
    }
    return std::nullopt;
}

}  // namespace pw
