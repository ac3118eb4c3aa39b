/*
 * Turns effect presets into objects under a layer: one stretched item per preset, with a child
 * particle system for each emitter. BuildBackgroundVfx walks the presets, and the helpers above it
 * create the objects, translate shapes and edges, and copy the numbers. The items come back
 * switched off, in the order of the presets.
 */
#include "gameplay_ui/background_vfx_layout.h"

#include <memory>
#include <string>

#include "core/vfx_names.h"
#include "gameplay_ui/background_vfx_preset.h"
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
    // Starting values for an emitter; the overload that takes a preset emitter replaces some of
    // them afterwards, while looping, duration and zero gravity stay as set here.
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

// The item fills the layer, so its centre is the layer's centre and emitter offsets can be given
// in design canvas units.
VFXItem& AddItem(GameObject& layer, VFXNames id) {
    RectTransform& rect = RectTransform::Create(std::string(VFXNamesName(id)), &layer);
    rect.Stretch();
    VFXItem& item = rect.Owner().AddComponent<VFXItem>();
    item.Id = id;
    return item;
}

std::shared_ptr<const Sprite> ShapeSprite(BackgroundVfxPreset::Shape shape) {
    using Shape = BackgroundVfxPreset::Shape;
    switch (shape) {
        case Shape::RainStreak:
            return BackgroundVfxShapes::RainStreak();
        case Shape::Sparkle:
            return BackgroundVfxShapes::Sparkle();
        case Shape::Leaf:
            return BackgroundVfxShapes::Leaf();
        case Shape::ShootingStar:
            return BackgroundVfxShapes::ShootingStar();
        case Shape::Heart:
            return BackgroundVfxShapes::Heart();
        // Leaves the switch to share the return below, which also serves a value outside the enum.
        case Shape::Glow:
            break;
    }
    return BackgroundVfxShapes::Glow();
}

// Height of the chosen edge above the canvas centre, with y pointing up: 960 for the top, -960 for
// the bottom and 0 for the centre.
float EdgeY(BackgroundVfxPreset::Edge edge) {
    switch (edge) {
        case BackgroundVfxPreset::Edge::Top:
            return HalfHeight;
        case BackgroundVfxPreset::Edge::Bottom:
            return -HalfHeight;
        case BackgroundVfxPreset::Edge::Centre:
            break;
    }
    return 0.0f;
}

void AddEmitter(GameObject& item, const BackgroundVfxPreset::Emitter& e) {
    // The preset's offset counts from its edge, the emitter's position from the centre: an offset
    // of 40 from the top edge gives y = 960 + 40 = 1000, just above the design canvas.
    ParticleSystem& s = AddEmitter(item, e.Name, {e.Offset.x, EdgeY(e.From) + e.Offset.y});
    s.ParticleSprite = ShapeSprite(e.Shape);
    s.RateOverTime = e.Rate;
    s.Lifetime = e.Lifetime;
    s.Speed = e.Speed;
    s.Size = e.Size;
    s.Spin = e.Spin;
    s.DirectionDegrees = e.DirectionDegrees;
    s.SpreadDegrees = e.SpreadDegrees;
    s.ShapeRadius = e.Radius;
    s.MaxParticles = e.MaxParticles;
    s.FadeOut = e.FadeOut;
    s.ShrinkOut = e.ShrinkOut;
    // Each colour is replaced on its own, so a preset that sets just one keeps the usual white for
    // the other.
    if (e.StartColor) s.StartColor = *e.StartColor;
    if (e.StartColor2) s.StartColor2 = *e.StartColor2;
}

}  // namespace

std::vector<VFXItem*> BuildBackgroundVfx(GameObject& layer,
                                         const std::vector<BackgroundVfxPreset>& presets) {
    ConstructionScope scope;
    std::vector<VFXItem*> items;
    for (const BackgroundVfxPreset& preset : presets) {
        VFXItem& item = AddItem(layer, preset.Id);
        item.PrewarmSeconds = preset.PrewarmSeconds;
        for (const BackgroundVfxPreset::Emitter& emitter : preset.Emitters) {
            AddEmitter(item.Owner(), emitter);
        }
        // The emitter the colours go to is the first one of the item.
        item.ParticleSystem.Reset(item.Owner().GetComponentInChildren<ParticleSystem>(true));
        // Switched off only once its emitters are in place and the reference to the first is
        // taken.
        item.Owner().SetActive(false);
        items.push_back(&item);
    }
    return items;
}

}  // namespace pw
