/*
 * Reads the ambient effects from JSON into presets, keeping defaults for what is absent and
 * limiting the numbers that could cost too much. LoadDefault builds the path, Load opens the file,
 * and FromJson fills the list, calling ReadEmitter for each emitter. Unusable effects are removed
 * only after the whole list is read, so one bad entry doesn't cost the others.
 */
#include "gameplay_ui/background_vfx_preset.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "core/settings_reader.h"
#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/paths.h"

namespace pw {

namespace {

using Preset = BackgroundVfxPreset;
using R = SettingsReader;

// Names must match exactly, including case; an unknown one gives an empty result instead of a
// fallback shape, leaving that choice to the caller.
std::optional<Preset::Shape> ParseShape(std::string_view name) {
    if (name == "Glow") return Preset::Shape::Glow;
    if (name == "RainStreak") return Preset::Shape::RainStreak;
    if (name == "Sparkle") return Preset::Shape::Sparkle;
    if (name == "Leaf") return Preset::Shape::Leaf;
    if (name == "ShootingStar") return Preset::Shape::ShootingStar;
    if (name == "Heart") return Preset::Shape::Heart;
    return std::nullopt;
}

std::optional<Preset::Edge> ParseEdge(std::string_view name) {
    if (name == "Centre") return Preset::Edge::Centre;
    if (name == "Top") return Preset::Edge::Top;
    if (name == "Bottom") return Preset::Edge::Bottom;
    return std::nullopt;
}

void Warn(std::string_view key, const std::string& error) {
    CommonLogger::LogWarn(fmt::format("Could not read setting {}: {}", key, error));
}

// A member of `count` numbers; anything else is logged and leaves `values`.
bool ReadNumbers(const Json& object, std::string_view key, std::size_t count,
                 std::vector<float>& values) {
    Json value = object[key];
    // An absent member is normal, so it leaves the default without a warning.
    if (value.IsNull()) return false;
    // Read into a separate list, so a wrong count can't leave the caller's values half replaced. A
    // list of three numbers where a colour needs four is logged and ignored.
    std::vector<float> read;
    R::Read(object, key, read);
    if (read.size() != count) {
        Warn(key, fmt::format("not a list of {} numbers", count));
        return false;
    }
    values = std::move(read);
    return true;
}

void Read(const Json& object, std::string_view key, ParticleSystem::Range& field) {
    std::vector<float> values;
    if (ReadNumbers(object, key, 2, values)) field = {values[0], values[1]};
}

void Read(const Json& object, std::string_view key, Vector2& field) {
    std::vector<float> values;
    if (ReadNumbers(object, key, 2, values)) field = {values[0], values[1]};
}

// Red, green, blue and alpha from 0 to 1.
void Read(const Json& object, std::string_view key, std::optional<Color>& field) {
    std::vector<float> values;
    if (ReadNumbers(object, key, 4, values)) {
        field = Color{values[0], values[1], values[2], values[3]};
    }
}

// Bounds that keep a mistyped number from flooding a screen with particles or
// a frame with simulation; far above what any effect uses.
constexpr float MaxRate = 500.0f;
// Applies to each emitter separately, not to an effect as a whole.
constexpr int MaxParticlesLimit = 1000;
constexpr float MaxPrewarmSeconds = 30.0f;

// The finite check comes first because clamp would let NaN through. Infinity also falls to the low
// bound, not the high one: with bounds 0 and 500, a rate of 800 becomes 500, -3 becomes 0 and
// infinity becomes 0.
float Bounded(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

// Starts from the defaults in the Emitter struct and overwrites them member by member, so an entry
// need list only what differs. The unqualified Read calls are the overloads above for ranges,
// vectors and colours; the R:: ones belong to the settings reader.
Preset::Emitter ReadEmitter(const Json& json) {
    Preset::Emitter emitter;
    R::Read(json, "Name", emitter.Name);
    R::ReadEnum(json, "From", emitter.From, &ParseEdge);
    Read(json, "Offset", emitter.Offset);
    R::ReadEnum(json, "Shape", emitter.Shape, &ParseShape);
    R::Read(json, "Rate", emitter.Rate);
    Read(json, "Lifetime", emitter.Lifetime);
    Read(json, "Speed", emitter.Speed);
    Read(json, "Size", emitter.Size);
    Read(json, "Spin", emitter.Spin);
    R::Read(json, "Direction", emitter.DirectionDegrees);
    R::Read(json, "Spread", emitter.SpreadDegrees);
    R::Read(json, "Radius", emitter.Radius);
    R::Read(json, "MaxParticles", emitter.MaxParticles);
    R::Read(json, "FadeOut", emitter.FadeOut);
    R::Read(json, "ShrinkOut", emitter.ShrinkOut);
    Read(json, "StartColor", emitter.StartColor);
    Read(json, "StartColor2", emitter.StartColor2);
    // Limited after reading, so whatever the file gave has passed the bounds before the emitter is
    // returned.
    emitter.Rate = Bounded(emitter.Rate, 0.0f, MaxRate);
    emitter.MaxParticles = std::clamp(emitter.MaxParticles, 0, MaxParticlesLimit);
    return emitter;
}

}  // namespace

std::vector<BackgroundVfxPreset> BackgroundVfxPreset::LoadDefault() {
    return Load(Paths::Combine(Paths::AssetsPath(), FilePath));
}

std::vector<BackgroundVfxPreset> BackgroundVfxPreset::Load(const std::string& path) {
    return SettingsReader::LoadFile<std::vector<BackgroundVfxPreset>>(path, "background effects",
                                                                      &FromJson);
}

// Fills each preset in place through the nested list readers, then filters. Nothing here merges
// entries, so two effects with the same id both stay.
std::vector<BackgroundVfxPreset> BackgroundVfxPreset::FromJson(const Json& json) {
    std::vector<Preset> presets;
    R::ReadList(json, "Effects", presets, [](const Json& item, Preset& preset) {
        R::ReadEnum(item, "Id", preset.Id, &ParseVFXNames);
        R::Read(item, "PrewarmSeconds", preset.PrewarmSeconds);
        // Prewarming is simulation run ahead when the effect is switched on, so an oversized value
        // would stall that moment; 120 seconds becomes 30.
        preset.PrewarmSeconds = Bounded(preset.PrewarmSeconds, 0.0f, MaxPrewarmSeconds);
        R::ReadList(
            item, "Emitters", preset.Emitters,
            [](const Json& emitter, Preset::Emitter& record) { record = ReadEmitter(emitter); });
    });
    std::erase_if(presets, [](const Preset& preset) {
        // Turns the id into its name and parses that back, so a value without a recognised name
        // fails as None does. An entry with no readable Id still holds None and is dropped here.
        bool known = preset.Id != VFXNames::None && ParseVFXNames(VFXNamesName(preset.Id));
        // Requiring an emitter lets BuildBackgroundVfx count on a first one to take the album's
        // colours.
        if (known && !preset.Emitters.empty()) return false;
        CommonLogger::LogWarn(
            "Could not read a background effect: it names no known effect "
            "or has no emitters");
        return true;
    });
    return presets;
}

}  // namespace pw
