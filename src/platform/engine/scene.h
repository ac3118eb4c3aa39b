#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pw {

class GameObject;

// A loaded scene: a name and the root objects it owns. Made and unloaded only by
// SceneManager.
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // The scene that holds DontDestroyOnLoad objects.
    bool IsPersistent() const { return _persistent; }
    int RootCount() const { return static_cast<int>(_roots.size()); }
    GameObject* GetRoot(int index) const;
    std::vector<GameObject*> RootObjects() const;

private:
    friend class SceneManager;
    friend class GameObject;

    Scene(std::string name, bool persistent);

    std::string _name;
    bool _persistent = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace pw
