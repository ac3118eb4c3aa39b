#pragma once

#include <optional>
#include <string_view>

namespace pw {

// Ambient background effects an album or the daily puzzle can ask for.
enum class VFXNames {
    None = 0,
    FloatingCircles = 1,
    Fog = 2,
    Rain = 3,
    Snow = 4,
    Sparkles = 5,
    BlowingLeaves = 6,
    SunRays = 7,
    FallingLeaves = 8,
    FireFlies = 9,
    LightTunnel = 10,
    ShootingStars = 11,
    FloatingHearts = 12,
};

std::string_view VFXNamesName(VFXNames value);
std::optional<VFXNames> ParseVFXNames(std::string_view name);

}  // namespace pw
