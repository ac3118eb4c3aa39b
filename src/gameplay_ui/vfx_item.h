#pragma once

#include <vector>

#include "core/vfx_names.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class ParticleSystem;

// One ambient background effect. The effects controller switches it on for the
// screens and albums that ask for it and hands it the album's colours.
class VFXItem : public Component {
public:
    VFXNames Id = VFXNames::None;
    // The effect's emitter; the one on this object when the layout sets none.
    WeakRef<pw::ParticleSystem> ParticleSystem;
    // Optional emitter that takes the album colours instead of the main one.
    WeakRef<pw::ParticleSystem> ColoredParticleSystem;
    // Seconds of emission simulated when the effect is switched on, so a screen
    // does not open on an empty sky.
    float PrewarmSeconds = 0.0f;

    // One colour tints the whole effect; two or more give an emitter that picks
    // between two colours its range (further colours are ignored). No colours
    // leave the authored look.
    void UpdateRender(const std::vector<Color>& colors);
    // Runs every emitter of the effect PrewarmSeconds ahead.
    void Prewarm();

protected:
    void Awake() override;

private:
    pw::ParticleSystem* Target() const;
    // The colour mode the layout gave the target emitter; kept across albums so
    // that a one-colour album does not turn a two-colour effect flat for good.
    bool _twoColourMode = false;
    bool _modeKnown = false;
};

}  // namespace pw
