#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/vfx_names.h"
#include "platform/engine/math.h"
#include "platform/ui/particle_system.h"

namespace pw {

class Json;

// One ambient background effect as assets/data/background_vfx.json describes
// it: what it is for, how far it is run ahead when switched on, and its
// emitters. The first emitter takes the album's colours.
struct BackgroundVfxPreset {
    // The particle pictures drawn in code (BackgroundVfxShapes).
    enum class Shape { Glow, RainStreak, Sparkle, Leaf, ShootingStar, Heart };
    // Where an emitter's offset is measured from: the design canvas's centre
    // or the middle of its top or bottom edge.
    enum class Edge { Centre, Top, Bottom };

    struct Emitter {
        std::string Name = "Emitter";
        Edge From = Edge::Centre;
        Vector2 Offset;
        pw::BackgroundVfxPreset::Shape Shape = Shape::Glow;
        float Rate = 1.0f;  // particles per second
        ParticleSystem::Range Lifetime{1.0f, 1.0f};
        ParticleSystem::Range Speed{0.0f, 0.0f};
        ParticleSystem::Range Size{20.0f, 20.0f};
        ParticleSystem::Range Spin{0.0f, 0.0f};
        float DirectionDegrees = 90.0f;
        float SpreadDegrees = 360.0f;
        float Radius = 0.0f;
        int MaxParticles = 50;
        bool FadeOut = true;
        bool ShrinkOut = false;
        // The two colours the particles pick between, when not the usual whites.
        std::optional<Color> StartColor;
        std::optional<Color> StartColor2;
    };

    VFXNames Id = VFXNames::None;
    float PrewarmSeconds = 0.0f;
    std::vector<Emitter> Emitters;

    static constexpr const char* FilePath = "data/background_vfx.json";

    // The presets of the file under the assets; a file that cannot be read or
    // parsed is logged as a warning and gives none, so the screens show no
    // ambient effect rather than fail.
    static std::vector<BackgroundVfxPreset> LoadDefault();
    static std::vector<BackgroundVfxPreset> Load(const std::string& path);
    // An effect without a known id is logged and left out; a member that cannot
    // be read keeps its default (logged by the settings reader).
    static std::vector<BackgroundVfxPreset> FromJson(const Json& json);
};

}  // namespace pw
