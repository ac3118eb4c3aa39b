/*
 * Describes one-shot particle bursts as prefabs, one for each effect. Burst holds the shared part:
 * a factory that creates the object, sets the common defaults and then runs the effect's own
 * lambda over them. The effects therefore state only what sets them apart, such as sprite, speed,
 * colours and gravity, and may replace a default.
 */
#include "gameplay_ui/point_effect_layout.h"

#include <functional>
#include <string>

#include "frame/particle_system_cleaner.h"
#include "gameplay_ui/background_vfx_shapes.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"

namespace pw {

namespace {

Prefab Burst(const std::string& name, const std::function<void(ParticleSystem&)>& configure) {
    // Name and configure are captured by value because the factory can run long after Burst has
    // returned, when references to its parameters would dangle.
    return Prefab(name, [name, configure](GameObject* parent) -> GameObject& {
        RectTransform& rect = RectTransform::Create(name, parent);
        rect.SetSizeDelta({10.0f, 10.0f});
        ParticleSystem& system = rect.Owner().AddComponent<ParticleSystem>();
        system.Looping = false;
        system.PlayOnEnable = true;
        system.Duration = 0.1f;
        // With no steady rate, particles come only from the Bursts list that each effect fills in.
        system.RateOverTime = 0.0f;
        system.FadeOut = true;
        // Runs after the defaults so that an effect can override them, as RevealWord does with
        // Duration.
        configure(system);
        rect.Owner().AddComponent<ParticleSystemCleaner>();
        return rect.Owner();
    });
}

}  // namespace

Prefab PointEffectLayout::RevealLetter() {
    return Burst("RevealLetterVfx", [](ParticleSystem& s) {
        s.Bursts = {{0.0f, 22}};
        s.ParticleSprite = BackgroundVfxShapes::Sparkle();
        s.Lifetime = {0.45f, 0.8f};
        s.Speed = {180.0f, 420.0f};
        s.Size = {22.0f, 44.0f};
        s.Gravity = {0.0f, -500.0f};
        s.StartColor = Color::FromBytes(255, 236, 140);
        s.StartColor2 = Color::FromBytes(255, 180, 60);
        s.ShrinkOut = true;
    });
}

Prefab PointEffectLayout::RemoveLetter() {
    return Burst("RemoveLetterVfx", [](ParticleSystem& s) {
        s.Bursts = {{0.0f, 18}};
        s.ParticleSprite = BackgroundVfxShapes::Glow();
        s.Lifetime = {0.4f, 0.7f};
        s.Speed = {120.0f, 300.0f};
        s.Size = {30.0f, 60.0f};
        // The sign is opposite to that of the other effects, so these particles are pulled the
        // other way.
        s.Gravity = {0.0f, 200.0f};
        s.StartColor = Color::FromBytes(255, 255, 255, 220);
        s.StartColor2 = Color::FromBytes(190, 190, 200, 200);
    });
}

Prefab PointEffectLayout::RevealWord() {
    return Burst("RevealWordVfx", [](ParticleSystem& s) {
        s.Bursts = {{0.0f, 40}, {0.15f, 20}};
        // The second burst starts at 0.15 s, beyond the default duration of 0.1 s, so the system
        // has to run longer to reach it. Together the two bursts give 60 particles.
        s.Duration = 0.2f;
        s.ParticleSprite = BackgroundVfxShapes::Sparkle();
        s.Lifetime = {0.6f, 1.0f};
        s.Speed = {260.0f, 640.0f};
        s.Size = {26.0f, 56.0f};
        s.ShapeRadius = 120.0f;
        s.Gravity = {0.0f, -600.0f};
        s.StartColor = Color::FromBytes(255, 240, 150);
        s.StartColor2 = Color::FromBytes(140, 230, 255);
        s.ShrinkOut = true;
    });
}

Prefab PointEffectLayout::CoinBlast() {
    return Burst("CoinBlastVfx", [](ParticleSystem& s) {
        s.Bursts = {{0.0f, 26}};
        s.ParticleSprite = SpriteCache::Load("images/icons/coin.png");
        s.Lifetime = {0.8f, 1.2f};
        s.Speed = {420.0f, 900.0f};
        s.Size = {40.0f, 72.0f};
        s.Gravity = {0.0f, -1500.0f};
        s.Spin = {-360.0f, 360.0f};
        // A white tint and no second colour leave the coin picture in its own colours.
        s.StartColor = Color::White();
        s.StartColor2.reset();
    });
}

Prefab PointEffectLayout::StarPop() {
    return Burst("StarPopVfx", [](ParticleSystem& s) {
        s.Bursts = {{0.0f, 16}};
        s.ParticleSprite = BackgroundVfxShapes::Sparkle();
        s.Lifetime = {0.35f, 0.7f};
        s.Speed = {160.0f, 380.0f};
        s.Size = {20.0f, 46.0f};
        s.Gravity = {0.0f, -300.0f};
        s.StartColor = Color::FromBytes(255, 214, 64);
        s.StartColor2 = Color::FromBytes(255, 150, 40);
        s.ShrinkOut = true;
    });
}

}  // namespace pw
