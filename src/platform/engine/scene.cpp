/*
 * Hands out borrowed pointers to root objects that the scene itself owns.
 */
#include "platform/engine/scene.h"

#include "platform/engine/game_object.h"

namespace pw {

Scene::Scene(std::string name, bool persistent) : _name(std::move(name)), _persistent(persistent) {}

Scene::~Scene() = default;

GameObject* Scene::GetRoot(int index) const {
    if (index < 0 || index >= RootCount()) return nullptr;
    return _roots[static_cast<std::size_t>(index)].get();
}

// Returns a copy of the list, so a caller can destroy roots while walking it, as UnloadNow does.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots)
        roots.push_back(root.get());
    return roots;
}

}  // namespace pw
