/*
 * Marks the owner, on Awake, to survive scene unloads.
 */
#include "frame/loading_container.h"

namespace pw {

void LoadingContainer::Awake() {
    GameObject::DontDestroyOnLoad(Owner());
}

}  // namespace pw
