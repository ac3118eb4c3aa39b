#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace pw {

// On a pooled particle effect: once its particle system has stopped, the
// effect is switched off and goes back to its pool.
class ParticleSystemCleaner : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStopped();

    EventToken _stopped;
};

}  // namespace pw
