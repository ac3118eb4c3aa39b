#include "gameplay_ui/background_vfx_layout.h"

#include <memory>
#include <string>

#include "core/vfx_names.h"
#include "gameplay_ui/background_vfx_shapes.h"
#include "gameplay_ui/vfx_item.h"
#include "platform/engine/construction_scope.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"

namespace pw {

namespace {

// The design canvas is 1080 x 1920; emitters sit relative to its centre.
constexpr float HalfHeight = 960.0f;

// One emitter in the layer, placed at `offset` from the layer's centre.
ParticleSystem& AddEmitter(GameObject& item, const std::string& name, Vector2 offset) {
    RectTransform& rect = RectTransform::Create(name, &item);
    rect.SetSizeDelta({10.0f, 10.0f});
    rect.SetAnchoredPosition(offset);
    ParticleSystem& system = rect.Owner().AddComponent<ParticleSystem>();
    system.Looping = true;
    system.Duration = 5.0f;
    system.PlayOnEnable = true;
    system.FadeOut = true;
    system.Gravity = {0.0f, 0.0f};
    system.StartColor = Color{1.0f, 1.0f, 1.0f, 0.7f};
    // Two-colour pick, so an album's two colours spread over the particles.
    system.StartColor2 = Color{1.0f, 1.0f, 1.0f, 0.4f};
    return system;
}

VFXItem& AddItem(GameObject& layer, VFXNames id) {
    RectTransform& rect = RectTransform::Create(std::string(VFXNamesName(id)), &layer);
    rect.Stretch();
    VFXItem& item = rect.Owner().AddComponent<VFXItem>();
    item.Id = id;
    return item;
}

void Circles(ParticleSystem& s, float minSize, float maxSize, float rate, float speed) {
    s.ParticleSprite = BackgroundVfxShapes::Glow();
    s.RateOverTime = rate;
    s.Lifetime = {12.0f, 18.0f};
    s.Speed = {speed * 0.5f, speed};
    s.Size = {minSize, maxSize};
    s.DirectionDegrees = 90.0f;
    s.SpreadDegrees = 50.0f;
    s.ShapeRadius = 620.0f;
    s.MaxParticles = 60;
}

}  // namespace

std::vector<VFXItem*> BuildBackgroundVfx(GameObject& layer) {
    ConstructionScope scope;
    std::vector<VFXItem*> items;
    auto add = [&](VFXNames id, float prewarm, auto configure) {
        VFXItem& item = AddItem(layer, id);
        item.PrewarmSeconds = prewarm;
        configure(item.Owner());
        // The emitter the colours go to is the first one of the item.
        item.ParticleSystem.Reset(item.Owner().GetComponentInChildren<ParticleSystem>(true));
        item.Owner().SetActive(false);
        items.push_back(&item);
    };

    add(VFXNames::FloatingCircles, 14.0f, [](GameObject& o) {
        Circles(AddEmitter(o, "Circles", {0.0f, -HalfHeight - 500.0f}), 60.0f, 200.0f, 1.6f,
                110.0f);
    });
    add(VFXNames::Fog, 16.0f, [](GameObject& o) {
        ParticleSystem& s = AddEmitter(o, "Fog", {-900.0f, -300.0f});
        s.ParticleSprite = BackgroundVfxShapes::Glow();
        s.RateOverTime = 0.8f;
        s.Lifetime = {18.0f, 24.0f};
        s.Speed = {40.0f, 80.0f};
        s.Size = {500.0f, 800.0f};
        s.DirectionDegrees = 0.0f;
        s.SpreadDegrees = 20.0f;
        s.ShapeRadius = 700.0f;
        s.MaxParticles = 24;
    });
    add(VFXNames::Rain, 2.0f, [](GameObject& o) {
        ParticleSystem& s = AddEmitter(o, "Rain", {150.0f, HalfHeight + 500.0f});
        s.ParticleSprite = BackgroundVfxShapes::RainStreak();
        s.RateOverTime = 55.0f;
        s.Lifetime = {1.6f, 2.0f};
        s.Speed = {1500.0f, 1900.0f};
        s.Size = {50.0f, 90.0f};
        s.DirectionDegrees = -90.0f;
        s.SpreadDegrees = 0.0f;
        s.ShapeRadius = 720.0f;
        s.FadeOut = false;
        s.MaxParticles = 160;
    });
    add(VFXNames::Snow, 14.0f, [](GameObject& o) {
        ParticleSystem& s = AddEmitter(o, "Snow", {0.0f, HalfHeight + 600.0f});
        s.ParticleSprite = BackgroundVfxShapes::Glow();
        s.RateOverTime = 14.0f;
        s.Lifetime = {14.0f, 18.0f};
        s.Speed = {90.0f, 170.0f};
        s.Size = {14.0f, 34.0f};
        s.DirectionDegrees = -90.0f;
        s.SpreadDegrees = 40.0f;
        s.ShapeRadius = 760.0f;
        s.MaxParticles = 240;
    });
    add(VFXNames::Sparkles, 3.0f, [](GameObject& o) {
        ParticleSystem& s = AddEmitter(o, "Sparkles", {0.0f, 0.0f});
        s.ParticleSprite = BackgroundVfxShapes::Sparkle();
        s.RateOverTime = 7.0f;
        s.Lifetime = {1.2f, 2.6f};
        s.Speed = {0.0f, 25.0f};
        s.Size = {26.0f, 64.0f};
        s.ShapeRadius = 1050.0f;
        s.ShrinkOut = true;
        s.Spin = {-40.0f, 40.0f};
        s.MaxParticles = 40;
    });
    add(VFXNames::BlowingLeaves, 9.0f, [](GameObject& o) {
        ParticleSystem& s = AddEmitter(o, "Leaves", {-1100.0f, 200.0f});
        s.ParticleSprite = BackgroundVfxShapes::Leaf();
        s.RateOverTime = 1.5f;
        s.Lifetime = {9.0f, 12.0f};
        s.Speed = {180.0f, 300.0f};
        s.Size = {44.0f, 80.0f};
        s.DirectionDegrees = -5.0f;
        s.SpreadDegrees = 30.0f;
        s.ShapeRadius = 800.0f;
        s.Spin = {-120.0f, 120.0f};
        s.MaxParticles = 30;
    });
    add(VFXNames::SunRays, 8.0f, [](GameObject& o) {
        ParticleSystem& s = AddEmitter(o, "Rays", {-420.0f, HalfHeight - 120.0f});
        s.ParticleSprite = BackgroundVfxShapes::Glow();
        s.RateOverTime = 0.7f;
        s.Lifetime = {6.0f, 9.0f};
        s.Speed = {5.0f, 20.0f};
        s.Size = {500.0f, 900.0f};
        s.ShapeRadius = 160.0f;
        s.MaxParticles = 10;
    });
    add(VFXNames::FallingLeaves, 14.0f, [](GameObject& o) {
        ParticleSystem& s = AddEmitter(o, "Leaves", {0.0f, HalfHeight + 500.0f});
        s.ParticleSprite = BackgroundVfxShapes::Leaf();
        s.RateOverTime = 2.2f;
        s.Lifetime = {15.0f, 19.0f};
        s.Speed = {90.0f, 160.0f};
        s.Size = {44.0f, 84.0f};
        s.DirectionDegrees = -90.0f;
        s.SpreadDegrees = 50.0f;
        s.ShapeRadius = 720.0f;
        s.Spin = {-90.0f, 90.0f};
        s.MaxParticles = 50;
    });
    add(VFXNames::FireFlies, 5.0f, [](GameObject& o) {
        ParticleSystem& s = AddEmitter(o, "Fireflies", {0.0f, 0.0f});
        s.ParticleSprite = BackgroundVfxShapes::Glow();
        s.RateOverTime = 6.0f;
        s.Lifetime = {3.0f, 6.0f};
        s.Speed = {10.0f, 45.0f};
        s.Size = {14.0f, 34.0f};
        s.ShapeRadius = 1000.0f;
        s.MaxParticles = 40;
        s.StartColor = Color{1.0f, 0.95f, 0.6f, 0.9f};
        s.StartColor2 = Color{0.8f, 1.0f, 0.5f, 0.6f};
    });
    add(VFXNames::LightTunnel, 3.0f, [](GameObject& o) {
        ParticleSystem& s = AddEmitter(o, "Tunnel", {0.0f, 120.0f});
        s.ParticleSprite = BackgroundVfxShapes::Glow();
        s.RateOverTime = 10.0f;
        s.Lifetime = {2.5f, 3.5f};
        s.Speed = {240.0f, 420.0f};
        s.Size = {18.0f, 46.0f};
        s.ShapeRadius = 40.0f;
        s.MaxParticles = 50;
    });
    add(VFXNames::ShootingStars, 3.0f, [](GameObject& o) {
        ParticleSystem& stars = AddEmitter(o, "Stars", {260.0f, HalfHeight - 200.0f});
        stars.ParticleSprite = BackgroundVfxShapes::ShootingStar();
        stars.RateOverTime = 0.7f;
        stars.Lifetime = {1.0f, 1.4f};
        stars.Speed = {900.0f, 1200.0f};
        stars.Size = {160.0f, 240.0f};
        stars.DirectionDegrees = 225.0f;
        stars.SpreadDegrees = 8.0f;
        stars.ShapeRadius = 520.0f;
        stars.MaxParticles = 6;
        // A few still twinkles around the falling ones.
        ParticleSystem& twinkles = AddEmitter(o, "Twinkles", {0.0f, 300.0f});
        twinkles.ParticleSprite = BackgroundVfxShapes::Sparkle();
        twinkles.RateOverTime = 3.0f;
        twinkles.Lifetime = {1.5f, 3.0f};
        twinkles.Speed = {0.0f, 5.0f};
        twinkles.Size = {14.0f, 30.0f};
        twinkles.ShapeRadius = 800.0f;
        twinkles.ShrinkOut = true;
        twinkles.MaxParticles = 20;
    });
    add(VFXNames::FloatingHearts, 12.0f, [](GameObject& o) {
        ParticleSystem& s = AddEmitter(o, "Hearts", {0.0f, -HalfHeight - 300.0f});
        s.ParticleSprite = BackgroundVfxShapes::Heart();
        s.RateOverTime = 1.4f;
        s.Lifetime = {12.0f, 16.0f};
        s.Speed = {80.0f, 150.0f};
        s.Size = {40.0f, 90.0f};
        s.DirectionDegrees = 90.0f;
        s.SpreadDegrees = 30.0f;
        s.ShapeRadius = 620.0f;
        s.Spin = {-20.0f, 20.0f};
        s.MaxParticles = 30;
    });
    return items;
}

}  // namespace pw
