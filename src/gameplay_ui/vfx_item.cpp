/*
 * Runs one ambient effect ahead in time and recolours its emitter. Both colour paths go through
 * Target, which prefers the coloured emitter over the main one.
 */
#include "gameplay_ui/vfx_item.h"

#include "platform/ui/particle_system.h"

namespace pw {

void VFXItem::Awake() {
    if (!ParticleSystem) ParticleSystem.Reset(Owner().GetComponent<pw::ParticleSystem>());
}

pw::ParticleSystem* VFXItem::Target() const {
    if (pw::ParticleSystem* colored = ColoredParticleSystem.Get()) return colored;
    return ParticleSystem.Get();
}

// Whole steps of 0.1 s are simulated, so the time is rounded up: 0.25 s takes three steps and
// gives 0.3 s.
void VFXItem::Prewarm() {
    if (PrewarmSeconds <= 0.0f) return;
    constexpr float Step = 0.1f;
    for (pw::ParticleSystem* system : Owner().GetComponentsInChildren<pw::ParticleSystem>()) {
        if (!system->IsEmitting()) system->Play();
        for (float t = 0.0f; t < PrewarmSeconds; t += Step)
            system->Simulate(Step);
    }
}

void VFXItem::UpdateRender(const std::vector<Color>& colors) {
    if (colors.empty()) return;
    pw::ParticleSystem* target = Target();
    if (target == nullptr) return;
    // The mode must be read before the first write, because the one-colour branch clears
    // StartColor2.
    if (!_modeKnown) {
        _twoColourMode = target->StartColor2.has_value();
        _modeKnown = true;
    }
    if (colors.size() == 1) {
        target->StartColor = colors[0];
        target->StartColor2.reset();
        return;
    }
    target->StartColor = colors[0];
    if (_twoColourMode) {
        target->StartColor2 = colors[1];
    } else {
        target->StartColor2.reset();
    }
}

}  // namespace pw
