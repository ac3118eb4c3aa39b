/*
 * Listens for the particle system's stop event from Awake until OnDestroy and returns the object
 * through its pool marker.
 */
#include "frame/particle_system_cleaner.h"

#include "frame/object_pool.h"
#include "platform/ui/particle_system.h"

namespace pw {

void ParticleSystemCleaner::Awake() {
    // Without a particle system nothing is subscribed, so this component never returns the object.
    if (ParticleSystem* system = Owner().GetComponent<ParticleSystem>()) {
        _stopped = system->OnStopped += [this] { OnStopped(); };
    }
}

void ParticleSystemCleaner::OnDestroy() {
    if (ParticleSystem* system = Owner().GetComponent<ParticleSystem>()) {
        system->OnStopped -= _stopped;
    }
}

void ParticleSystemCleaner::OnStopped() {
    Owner().SetActive(false);
    ObjectPool::ReturnObjectToPool(Owner());
}

}  // namespace pw
