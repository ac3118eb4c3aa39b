/*
 * Builds and edits the trees of named nodes that the scenes hold, and finds nodes in them by path.
 * A node is owned by one unique_ptr, either in its parent's child list or in its scene's root
 * list, so moving a node means handing that pointer from one list to another. The methods here
 * bring lists, parent links and flags up to date first and only then call Lifecycle, which runs
 * the component hooks; hooks therefore see the finished change. Destruction is also left to
 * Lifecycle, either queued or at once.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/lifecycle.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/common_logger.h"

namespace pw {

namespace detail {

namespace {
GameObject* g_constructingOwner = nullptr;
}

GameObject* ConstructingOwner() {
    return g_constructingOwner;
}

// Keeping the previous owner makes this nest: if a component's constructor on A adds a component
// to B, the owner goes A, B and back to A. The destructor restores it even when the constructor
// throws.
PendingOwner::PendingOwner(GameObject* owner) : Previous(g_constructingOwner) {
    g_constructingOwner = owner;
}

PendingOwner::~PendingOwner() {
    g_constructingOwner = Previous;
}

}  // namespace detail

namespace {

// Empty segments are dropped, so "/Root//Letter3" gives "Root" and "Letter3". The parts are views
// into `path` and must not outlive its characters.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The last segment sets `start` to size + 1, which ends the loop: for "a/b" it goes 0, 2, 4. A
    // trailing slash leaves `start` equal to the size, and that pass adds nothing.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    // The constructor is private, so std::make_unique cannot reach it. The reference taken next
    // stays valid because only the pointer moves into the list, not the object.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& ref = *object;
    if (parent != nullptr) {
        ref._parent = parent;
        ref._scene = parent->_scene;
        // The effective state is copied directly, without RefreshActive: a new object has no
        // components whose hooks would have to run.
        ref._activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(object));
        detail::Lifecycle::NotifyChildrenChanged(*parent);
    } else {
        Scene& scene = SceneManager::SceneForNewRoot();
        ref._scene = &scene;
        scene._roots.push_back(std::move(object));
    }
    return ref;
}

std::string GameObject::Path() const {
    if (_parent == nullptr) return _name;
    return _parent->Path() + "/" + _name;
}

// Only this object's own flag changes here. Under an inactive parent the effective state stays
// false, so RefreshActive runs no hooks until the parent is activated.
void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    detail::Lifecycle::RefreshActive(*this);
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->_parent != nullptr)
        o = o->_parent;
    return *o;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)].get();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->_parent) {
        if (o == &ancestor) return true;
    }
    return false;
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = const_cast<GameObject*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// The index is the final position, counted with this object already taken out: moving A to 2 in A,
// B, C, D gives B, C, A, D. Negative or too large values mean last. Reordering roots notifies
// nobody, as they have no parent.
void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    int current = GetSiblingIndex();
    if (current < 0) return;
    int last = static_cast<int>(siblings.size()) - 1;
    if (index < 0 || index > last) index = last;
    if (index == current) return;
    auto moving = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(moving));
    if (_parent != nullptr) detail::Lifecycle::NotifyChildrenChanged(*_parent);
}

bool GameObject::SetParent(GameObject* parent, int siblingIndex) {
    if (_destroyed) return false;
    if (parent == _parent && parent != nullptr) {
        if (siblingIndex >= 0) SetSiblingIndex(siblingIndex);
        return true;
    }
    // IsChildOf also accepts the object itself, so this refuses self-parenting as well as a cycle
    // through a descendant.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        CommonLogger::LogWarn(
            fmt::format("Could not set the parent of {}: {} is below it", Path(), parent->Path()));
        return false;
    }
    if (parent == nullptr && _parent == nullptr) {
        if (siblingIndex >= 0) SetSiblingIndex(siblingIndex);
        return true;
    }
    auto& from = Siblings();
    auto it =
        std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return false;
    // Ownership is taken out before the erase; erasing a slot that still held the pointer would
    // delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    GameObject* oldParent = _parent;
    Scene* targetScene = parent != nullptr ? parent->_scene : _scene;
    // The cases that keep the same list have returned above, so `to` is never `from`, and the
    // index needs no correction for the removal.
    auto& to = parent != nullptr ? parent->_children : targetScene->_roots;
    std::size_t at =
        siblingIndex < 0 ? to.size() : std::min(static_cast<std::size_t>(siblingIndex), to.size());
    to.insert(to.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    _parent = parent;
    if (targetScene != _scene) AssignScene(targetScene);
    if (oldParent != nullptr) detail::Lifecycle::NotifyChildrenChanged(*oldParent);
    if (parent != nullptr) detail::Lifecycle::NotifyChildrenChanged(*parent);
    detail::Lifecycle::NotifyParentChanged(*this);
    // The new parent may differ in effective activity from the old one, so the subtree is
    // re-evaluated once the links are right.
    detail::Lifecycle::RefreshActive(*this);
    return true;
}

// At each level the first live child with the name is taken, without backtracking: if two children
// are called "Board" and only the second has "Letter3", "Board/Letter3" gives null. An empty path
// gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    for (std::string_view part : SplitPath(path)) {
        const GameObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (!child->_destroyed && child->_name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindInScenes(std::string_view path) {
    bool anchored = !path.empty() && path.front() == '/';
    std::vector<std::string_view> parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    std::string rest;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (!rest.empty()) rest += '/';
        rest += parts[i];
    }
    auto matches = [&](GameObject& candidate) -> GameObject* {
        if (candidate._destroyed || !candidate._activeInHierarchy || candidate._name != parts[0]) {
            return nullptr;
        }
        GameObject* found = rest.empty() ? &candidate : candidate.Find(rest);
        // Find also returns inactive objects, so the end of the path is checked again.
        return found != nullptr && found->_activeInHierarchy ? found : nullptr;
    };
    std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
        if (GameObject* found = matches(o)) return found;
        // An anchored path is tried on roots only. An inactive object closes its whole branch.
        if (anchored || !o._activeInHierarchy) return nullptr;
        for (const auto& child : o._children) {
            if (GameObject* found = search(*child)) return found;
        }
        return nullptr;
    };
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (const auto& root : scene->_roots) {
            if (GameObject* found = search(*root)) return found;
        }
    }
    return nullptr;
}

// The owner must be set and the component stored before Lifecycle sees it, because OnAttached may
// run Awake and OnEnable before this returns.
Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref._owner = this;
    _components.push_back(std::move(component));
    detail::Lifecycle::Register(ref);
    detail::Lifecycle::OnAttached(ref);
    return ref;
}

void GameObject::ForEachInScenes(bool includeInactive,
                                 const std::function<bool(Component&)>& visit) {
    // A visitor that returns true ends the walk over all scenes, not just the current tree.
    auto adapter = [&visit](Component* c) { return !c->IsDestroyed() && visit(*c); };
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (const auto& root : scene->_roots) {
            if (root->_destroyed) continue;
            if (root->VisitTree(includeInactive, adapter)) return;
        }
    }
}

void GameObject::Destroy(GameObject* object) {
    if (object == nullptr || object->_destroyed || object->_destroyPending) return;
    detail::Lifecycle::QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component == nullptr || component->_destroyed || component->_destroyPending) return;
    detail::Lifecycle::QueueDestroy(*component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object == nullptr) return;
    detail::Lifecycle::DestroyNow(*object);
}

void GameObject::DestroyImmediate(Component* component) {
    if (component == nullptr) return;
    detail::Lifecycle::DestroyNow(*component);
}

// The whole tree moves, since ownership between scenes is by root. No hooks run and the active
// state is kept.
void GameObject::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.Root();
    Scene& persistent = SceneManager::PersistentScene();
    if (root._scene == &persistent || root._destroyed) return;
    auto& from = root._scene->_roots;
    auto it =
        std::find_if(from.begin(), from.end(), [&root](const auto& p) { return p.get() == &root; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> moving = std::move(*it);
    from.erase(it);
    persistent._roots.push_back(std::move(moving));
    root.AssignScene(&persistent);
}

// Every node stores its scene, so a move has to rewrite the full subtree.
void GameObject::AssignScene(Scene* scene) {
    _scene = scene;
    for (auto& child : _children)
        child->AssignScene(scene);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
    return _parent != nullptr ? _parent->_children : _scene->_roots;
}

}  // namespace pw
