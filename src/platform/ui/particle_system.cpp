/*
 * Simulates particles on the CPU and draws them as one quad mesh. Each step first ages and moves
 * the living particles, then removes the expired ones, then emits new ones, so a newborn starts at
 * age zero and first moves on the next step. Play resets the emission clock; Emit works without
 * it.
 */
#include "platform/ui/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/ui_draw_context.h"

namespace pw {

void ParticleSystem::OnEnable() {
    if (PlayOnEnable) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

// Restarts emission but keeps the particles still alive.
void ParticleSystem::Play() {
    _time = 0.0f;
    _rateCarry = 0.0f;
    _nextBurst = 0;
    _emitting = true;
    _wasAlive = true;
    // Simulate walks the bursts with a single forward index, so they must be in time order.
    std::sort(Bursts.begin(), Bursts.end(),
              [](const Burst& a, const Burst& b) { return a.Time < b.Time; });
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
}

float ParticleSystem::Pick(Range range) {
    // The distribution needs Min not above Max; an empty or reversed range yields Min.
    if (range.Max <= range.Min) return range.Min;
    std::uniform_real_distribution<float> d(range.Min, range.Max);
    return d(_random);
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(_particles.size()) >= MaxParticles) return;
    Particle p;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    if (ShapeRadius > 0.0f) {
        float a = unit(_random) * 2.0f * Mathf::Pi;
        // The square root spreads points evenly over the area; without it they would crowd the
        // centre.
        float r = ShapeRadius * std::sqrt(unit(_random));
        p.Position = {std::cos(a) * r, std::sin(a) * r};
    }
    // The spread is centred on the direction: 90 with a spread of 60 gives 60 to 120 degrees.
    float angle = (DirectionDegrees + (unit(_random) - 0.5f) * SpreadDegrees) * Mathf::Deg2Rad;
    float speed = Pick(Speed);
    p.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // Draw divides by the lifetime, so it must stay above zero.
    p.Lifetime = std::max(0.01f, Pick(Lifetime));
    p.Size = Pick(Size);
    p.Spin = Pick(Spin);
    p.Tint = StartColor2 ? Color::Lerp(StartColor, *StartColor2, unit(_random)) : StartColor;
    _particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
    // Lets OnStopped fire for particles emitted without Play.
    if (count > 0) _wasAlive = true;
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    for (Particle& p : _particles) {
        p.Age += dt;
        p.Velocity += Gravity * dt;
        p.Position += p.Velocity * dt;
        p.Rotation += p.Spin * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });
    if (_emitting) {
        float previous = _time;
        _time += dt;
        while (_nextBurst < Bursts.size() && Bursts[_nextBurst].Time <= _time) {
            if (Bursts[_nextBurst].Time >= previous || previous == 0.0f)
                Emit(Bursts[_nextBurst].Count);
            ++_nextBurst;
        }
        if (RateOverTime > 0.0f) {
            // Carries the fraction between steps: at 50 per second, a 0.03 s step adds 1.5, emits
            // 1 and keeps 0.5.
            _rateCarry += RateOverTime * dt;
            int count = static_cast<int>(_rateCarry);
            _rateCarry -= count;
            Emit(count);
        }
        if (_time >= Duration) {
            if (Looping) {
                // Keeps the overshoot: 1.05 with a Duration of 1 continues from 0.05. The floor
                // avoids a zero divisor.
                _time = std::fmod(_time, std::max(Duration, 0.001f));
                _nextBurst = 0;
            } else {
                _emitting = false;
            }
        }
    }
    if (_wasAlive && !IsAlive()) {
        // Cleared before the event is raised, so a handler that calls Play keeps its new flag.
        _wasAlive = false;
        OnStopped();
    }
}

void ParticleSystem::Draw(UIDrawContext& context) {
    if (_particles.empty()) return;
    if (!ParticleSprite) ParticleSprite = SpriteCache::SoftDot(64);
    _vertices.clear();
    _indices.clear();
    const Rect& uv = ParticleSprite->Uv;
    for (const Particle& p : _particles) {
        float life = p.Age / p.Lifetime;
        Color tint = p.Tint * _color;
        if (FadeOut) tint.a *= 1.0f - life;
        // Half the side, because corners are measured from the particle's centre.
        float half = p.Size * 0.5f * (ShrinkOut ? 1.0f - life : 1.0f);
        float r = p.Rotation * Mathf::Deg2Rad;
        float c = std::cos(r) * half, s = std::sin(r) * half;
        // Corners top-left, top-right, bottom-right, bottom-left (y up locally).
        Vector2 corners[4] = {{-c - s, -s + c}, {c - s, s + c}, {c + s, s - c}, {-c + s, -s - c}};
        Vector2 uvs[4] = {{uv.XMin(), uv.YMin()},
                          {uv.XMax(), uv.YMin()},
                          {uv.XMax(), uv.YMax()},
                          {uv.XMin(), uv.YMax()}};
        int base = static_cast<int>(_vertices.size());
        for (int i = 0; i < 4; ++i)
            _vertices.push_back({p.Position + corners[i], uvs[i], tint});
        // Two triangles share the quad's diagonal; the second particle, with base 4, uses 4, 5, 6
        // and 4, 6, 7.
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    context.DrawMesh(_vertices, _indices, SpriteCache::TextureOf(*ParticleSprite));
}

}  // namespace pw
