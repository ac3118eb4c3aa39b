#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace pw {

class Scene;
class RectTransform;
namespace detail {
class Lifecycle;
}

// A node of a scene: a name, an active flag, an ordered list of children and the
// components that give it behaviour. Objects are owned by their parent (roots by
// their scene) and are destroyed only through Destroy, at the end of the frame.
class GameObject : public Object {
public:
    // Iterates the children in order as GameObject*.
    class ChildRange {
    public:
        using Storage = std::vector<std::unique_ptr<GameObject>>;
        class Iterator {
        public:
            explicit Iterator(Storage::const_iterator it) : _it(it) {}
            GameObject* operator*() const { return _it->get(); }
            Iterator& operator++() {
                ++_it;
                return *this;
            }
            bool operator==(const Iterator& other) const { return _it == other._it; }

        private:
            Storage::const_iterator _it;
        };
        explicit ChildRange(const Storage& storage) : _storage(&storage) {}
        Iterator begin() const { return Iterator(_storage->begin()); }
        Iterator end() const { return Iterator(_storage->end()); }
        std::size_t size() const { return _storage->size(); }

    private:
        const Storage* _storage;
    };

    // A new active object under `parent`, or a root of the scene being built (or of
    // the active scene) when parent is null.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // "Root/Board/Letter3".
    std::string Path() const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }
    bool IsDestroyPending() const { return _destroyPending; }

    GameObject* Parent() const { return _parent; }
    GameObject& Root();
    Scene* GetScene() const { return _scene; }
    // Moves this object under `parent` (null: a root of its scene) at the given
    // sibling index (-1: last). Refuses to create a cycle.
    bool SetParent(GameObject* parent, int siblingIndex = -1);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject* GetChild(int index) const;
    ChildRange Children() const { return ChildRange(_children); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // True when `ancestor` is this object or one of its ancestors.
    bool IsChildOf(const GameObject& ancestor) const;

    // Relative name path through children ("Board/Letter3"), inactive ones included.
    GameObject* Find(std::string_view path) const;
    // Over the loaded scenes, active objects only: the first segment may be at any
    // depth ("/Root/..." anchors it at a root), the rest are children.
    static GameObject* FindInScenes(std::string_view path);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    int ComponentCount() const { return static_cast<int>(_components.size()); }

    // First component of type T in the loaded scenes (load order, persistent last).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Deferred to the end of the current frame. Safe on null or already destroyed.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Now, with OnDisable and OnDestroy; for tests and teardown.
    static void DestroyImmediate(GameObject* object);
    static void DestroyImmediate(Component* component);
    // Moves the object's root to the persistent scene, which is never unloaded.
    static void DontDestroyOnLoad(GameObject& object);

    // The UI's rect transform, kept here so lookups cost nothing; set by the
    // RectTransform component itself.
    RectTransform* GetRectTransform() const { return _rectTransform; }
    template <class R>
    void AttachRectTransform(R* rect) {
        _rectTransform = rect;
        _rectComponent = rect;
    }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class detail::Lifecycle;

    explicit GameObject(std::string name);

    Component& AttachComponent(std::unique_ptr<Component> component);
    void AssignScene(Scene* scene);
    std::vector<std::unique_ptr<GameObject>>& Siblings();
    static void ForEachInScenes(bool includeInactive, const std::function<bool(Component&)>& visit);
    template <class T>
    static T* Cast(Component* c) {
        if (c == nullptr || c->IsDestroyed()) return nullptr;
        return dynamic_cast<T*>(c);
    }
    template <class Visit>
    bool VisitTree(bool includeInactive, Visit& visit) const;

    std::string _name;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _destroyPending = false;
    RectTransform* _rectTransform = nullptr;
    Component* _rectComponent = nullptr;
};

namespace detail {
// Set while AddComponent constructs a component, so that its constructor knows
// its owner.
struct PendingOwner {
    explicit PendingOwner(GameObject* owner);
    ~PendingOwner();
    PendingOwner(const PendingOwner&) = delete;
    PendingOwner& operator=(const PendingOwner&) = delete;
    GameObject* Previous;
};
}  // namespace detail

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from pw::Component");
    std::unique_ptr<T> component;
    {
        detail::PendingOwner pending(this);
        component = std::make_unique<T>(std::forward<Args>(args)...);
    }
    T& result = *component;
    AttachComponent(std::move(component));
    return result;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (T* found = Cast<T>(c.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components) {
        if (T* t = Cast<T>(c.get())) found.push_back(t);
    }
    return found;
}

template <class Visit>
bool GameObject::VisitTree(bool includeInactive, Visit& visit) const {
    if (!includeInactive && !_activeInHierarchy) return false;
    for (const auto& c : _components) {
        if (visit(c.get())) return true;
    }
    for (const auto& child : _children) {
        if (child->VisitTree(includeInactive, visit)) return true;
    }
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    auto visit = [&found](Component* c) {
        found = Cast<T>(c);
        return found != nullptr;
    };
    VisitTree(includeInactive, visit);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    auto visit = [&found](Component* c) {
        if (T* t = Cast<T>(c)) found.push_back(t);
        return false;
    };
    VisitTree(includeInactive, visit);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->_parent) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachInScenes(includeInactive, [&found](Component& c) {
        found = Cast<T>(&c);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    ForEachInScenes(includeInactive, [&found](Component& c) {
        if (T* t = Cast<T>(&c)) found.push_back(t);
        return false;
    });
    return found;
}

}  // namespace pw
