/*
 * Translates background effects to names and back through one table, so both directions agree for
 * each entry in it. An effect missing there would be named "Unknown" and could not be parsed.
 */
#include "core/vfx_names.h"

#include <array>
#include <utility>

namespace pw {

namespace {

constexpr std::array<std::pair<VFXNames, std::string_view>, 13> kNames{{
    {VFXNames::None, "None"},
    {VFXNames::FloatingCircles, "FloatingCircles"},
    {VFXNames::Fog, "Fog"},
    {VFXNames::Rain, "Rain"},
    {VFXNames::Snow, "Snow"},
    {VFXNames::Sparkles, "Sparkles"},
    {VFXNames::BlowingLeaves, "BlowingLeaves"},
    {VFXNames::SunRays, "SunRays"},
    {VFXNames::FallingLeaves, "FallingLeaves"},
    {VFXNames::FireFlies, "FireFlies"},
    {VFXNames::LightTunnel, "LightTunnel"},
    {VFXNames::ShootingStars, "ShootingStars"},
    {VFXNames::FloatingHearts, "FloatingHearts"},
}};

}  // namespace

std::string_view VFXNamesName(VFXNames value) {
    for (const auto& [item, name] : kNames) {
        if (item == value) return name;
    }
    return "Unknown";
}

// The name must match exactly, including case. "None" is a successful parse that yields
// VFXNames::None, unlike an unlisted name, which yields no value.
std::optional<VFXNames> ParseVFXNames(std::string_view name) {
    for (const auto& [item, text] : kNames) {
        if (text == name) return item;
    }
    return std::nullopt;
}

}  // namespace pw
