#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "platform/engine/event.h"
#include "platform/render/draw_types.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace pw {

// A small emitter of sprite particles in its object's local space: bursts at
// set times and a steady rate over Duration (repeated when Looping), each
// particle with a random lifetime, speed, size and start colour (one colour or
// a pick between two), pulled by gravity and faded out. Drawn as one mesh.
class ParticleSystem : public Graphic {
public:
    struct Burst {
        float Time = 0.0f;
        int Count = 10;
    };
    struct Range {
        float Min = 1.0f;
        float Max = 1.0f;
    };

    float Duration = 1.0f;
    bool Looping = false;
    bool PlayOnEnable = true;
    float RateOverTime = 0.0f;  // particles per second
    std::vector<Burst> Bursts;
    Range Lifetime{0.6f, 1.0f};
    Range Speed{200.0f, 400.0f};
    Range Size{16.0f, 28.0f};
    Color StartColor = Color::White();
    std::optional<Color> StartColor2;  // when set, each particle picks between the two
    float DirectionDegrees = 90.0f;    // up
    float SpreadDegrees = 360.0f;
    float ShapeRadius = 0.0f;  // particles start anywhere inside this circle
    Vector2 Gravity{0.0f, -600.0f};
    bool FadeOut = true;
    bool ShrinkOut = false;
    // Rotation speed range in degrees per second.
    Range Spin{0.0f, 0.0f};
    int MaxParticles = 400;
    std::shared_ptr<const Sprite> ParticleSprite;  // a soft circle when none
    // Raised once when emission has ended and the last particle is gone.
    Event<> OnStopped;

    ParticleSystem() { RaycastTarget = false; }

    void Play();
    // Stops emitting; with clear the living particles go too.
    void Stop(bool clear = false);
    void Emit(int count);
    void SetSeed(std::uint32_t seed) { _random.seed(seed); }

    bool IsEmitting() const { return _emitting; }
    // Emitting or still showing particles.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    // Advances the simulation (the frame's Update calls it with the frame time).
    void Simulate(float deltaSeconds);
    void Draw(UIDrawContext& context) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vector2 Position;
        Vector2 Velocity;
        float Age = 0.0f;
        float Lifetime = 1.0f;
        float Size = 10.0f;
        float Rotation = 0.0f;
        float Spin = 0.0f;
        Color Tint;
    };

    float Pick(Range range);
    void Spawn();

    std::vector<Particle> _particles;
    std::mt19937 _random{0x5eed};
    float _time = 0.0f;
    float _rateCarry = 0.0f;
    std::size_t _nextBurst = 0;
    bool _emitting = false;
    bool _wasAlive = false;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace pw
