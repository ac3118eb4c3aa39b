/*
 * Decides when component hooks run and carries out destruction. An attached component is
 * registered, woken and enabled, or left waiting if its owner is inactive or construction is in
 * progress; RunStarts then marks it started, and only started, enabled components get the update
 * passes. All of this shares one global state, whose registry holds raw pointers in creation
 * order. Hooks may add, destroy or toggle objects at any point, so loops go by index, progress
 * flags are set before Awake, OnEnable and Start are called, and a destroyed component leaves a
 * null slot that is squeezed out later.
 */
#include "platform/engine/lifecycle.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene.h"
#include "platform/engine/weak_ref.h"
#include "platform/services/common_logger.h"

namespace pw::detail {

namespace {

struct LifecycleState {
    std::vector<Component*> Registry;  // creation order; null where destroyed
    std::size_t NullSlots = 0;
    // Number of passes now running over Registry. While it is above zero, Unregister leaves null
    // slots in place so that indices do not shift under a loop.
    int Iterating = 0;
    // Weak, because a queued object can disappear before the flush, for example together with its
    // parent.
    std::vector<WeakRef<GameObject>> PendingObjects;
    std::vector<WeakRef<Component>> PendingComponents;
    int ConstructionDepth = 0;
    std::vector<WeakRef<Component>> Deferred;  // attached during construction
};

LifecycleState g_state;

// Hooks never let an exception escape into the frame loop.
template <class Fn>
void Guarded(Fn&& fn) {
    // The passes lower Iterating with a plain statement after their loop, so they also rely on
    // hook exceptions ending here. One failing hook does not keep the next component from its
    // turn.
    try {
        fn();
    } catch (const std::exception& e) {
        CommonLogger::LogException(e);
    } catch (...) {
        CommonLogger::LogError("A component hook failed with an unknown exception");
    }
}

}  // namespace

void Lifecycle::Register(Component& component) {
    component._registryIndex = g_state.Registry.size();
    g_state.Registry.push_back(&component);
}

void Lifecycle::Unregister(Component& component) {
    std::size_t index = component._registryIndex;
    // The stored index avoids a search, and comparing the pointer makes a repeated call harmless:
    // the slot is then null or belongs to another component.
    if (index < g_state.Registry.size() && g_state.Registry[index] == &component) {
        g_state.Registry[index] = nullptr;
        ++g_state.NullSlots;
    }
    // Compacts only when more than 64 slots and more than half of all are null: of 200 slots, 101
    // nulls trigger it and 100 do not.
    if (g_state.Iterating == 0 && g_state.NullSlots > 64 &&
        g_state.NullSlots * 2 > g_state.Registry.size()) {
        Compact();
    }
}

// Keeps creation order and rewrites each moved component's index: A, null, B becomes A, B, and B
// goes from 2 to 1. Running it inside a pass would shift entries and leave the pass's saved count
// too high.
void Lifecycle::Compact() {
    auto& reg = g_state.Registry;
    std::size_t out = 0;
    for (std::size_t i = 0; i < reg.size(); ++i) {
        if (reg[i] == nullptr) continue;
        reg[i]->_registryIndex = out;
        reg[out++] = reg[i];
    }
    reg.resize(out);
    g_state.NullSlots = 0;
}

void Lifecycle::OnAttached(Component& component) {
    GameObject& owner = component.Owner();
    // A component on an inactive object stays unawoken; UpdateActive wakes it when the object
    // first becomes active.
    if (!owner._activeInHierarchy || owner._destroyed) return;
    if (g_state.ConstructionDepth > 0) {
        g_state.Deferred.emplace_back(&component);
        return;
    }
    Awaken(component);
}

void Lifecycle::Awaken(Component& c) {
    if (c._awoken || c._destroyed) return;
    c._awoken = true;
    Guarded([&] { c.OnBeforeAwake(); });
    Guarded([&] { c.Awake(); });
    // Awake may have changed everything tested here. If it disables and re-enables its component,
    // SetEnabled has already called OnEnable, and `_enableCalled` prevents a second call.
    if (!c._destroyed && c._enabled && !c._enableCalled && c._owner->_activeInHierarchy &&
        !c._owner->_destroyed) {
        Enable(c);
    }
}

void Lifecycle::Enable(Component& c) {
    c._enableCalled = true;
    Guarded([&] { c.OnEnable(); });
}

// `_enableCalled` pairs the hooks: OnDisable runs only after an OnEnable. It is cleared first, so
// disabling again from within the hook does nothing.
void Lifecycle::Disable(Component& c) {
    c._enableCalled = false;
    RoutineScheduler::Get().StopOwned(c, true, true);
    Guarded([&] { c.OnDisable(); });
}

void Lifecycle::SetEnabled(Component& c, bool enabled) {
    if (c._enabled == enabled) return;
    c._enabled = enabled;
    // Before Awake only the wish is stored; Awaken reads it later. In the same way, enabling on an
    // inactive object waits for UpdateActive.
    if (c._destroyed || !c._awoken) return;
    if (enabled && !c._enableCalled && c._owner->_activeInHierarchy && !c._owner->_destroyed) {
        Enable(c);
    } else if (!enabled && c._enableCalled) {
        Disable(c);
    }
}

void Lifecycle::RefreshActive(GameObject& object) {
    bool parentActive = object._parent == nullptr || object._parent->_activeInHierarchy;
    UpdateActive(object, parentActive);
}

void Lifecycle::UpdateActive(GameObject& o, bool parentActive) {
    bool now = parentActive && o._activeSelf;
    // If the effective state is unchanged, the children's cannot change either, so the branch ends
    // here. An example is SetActive(true) below an inactive parent.
    if (now == o._activeInHierarchy || o._destroyed) return;
    o._activeInHierarchy = now;
    // Hooks may change the hierarchy; walk by index and stop if this object's
    // state was flipped back by one of them.
    for (std::size_t i = 0; i < o._components.size() && o._activeInHierarchy == now; ++i) {
        Component& c = *o._components[i];
        if (c._destroyed) continue;
        if (now) {
            // Awaken also enables, so a first activation needs no separate Enable call.
            if (!c._awoken) {
                if (g_state.ConstructionDepth > 0) {
                    g_state.Deferred.emplace_back(&c);
                } else {
                    Awaken(c);
                }
            } else if (c._enabled && !c._enableCalled) {
                Enable(c);
            }
        } else if (c._enableCalled) {
            Disable(c);
        }
    }
    if (o._activeInHierarchy != now) return;
    // Children follow their parent's components in both directions. Each child still applies its
    // own flag, so one that was switched off itself stays inactive.
    for (std::size_t i = 0; i < o._children.size() && o._activeInHierarchy == now; ++i) {
        UpdateActive(*o._children[i], now);
    }
}

void Lifecycle::QueueDestroy(GameObject& object) {
    object._destroyPending = true;
    g_state.PendingObjects.emplace_back(&object);
}

void Lifecycle::QueueDestroy(Component& component) {
    component._destroyPending = true;
    g_state.PendingComponents.emplace_back(&component);
}

void Lifecycle::FlushDestroys() {
    // OnDestroy may destroy more; those go in the same frame, within reason.
    for (int round = 0; round < 8; ++round) {
        if (g_state.PendingObjects.empty() && g_state.PendingComponents.empty()) return;
        // The lists are moved out because hooks may queue more while the loops run; appending to a
        // vector being iterated could invalidate the loop.
        auto components = std::move(g_state.PendingComponents);
        auto objects = std::move(g_state.PendingObjects);
        g_state.PendingComponents.clear();
        g_state.PendingObjects.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) DestroyNow(*c);
        }
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get()) DestroyNow(*o);
        }
    }
}

namespace {

// Only collects the tree, parents before children; the caller sets the flags.
void MarkTree(GameObject& o, std::vector<GameObject*>& order) {
    order.push_back(&o);
    for (int i = 0; i < o.ChildCount(); ++i)
        MarkTree(*o.GetChild(i), order);
}

}  // namespace

void Lifecycle::DestroyNow(GameObject& object) {
    if (object._destroyed) return;
    std::vector<GameObject*> tree;
    MarkTree(object, tree);
    // The whole tree is flagged before any hook runs, so a hook that destroys part of it again
    // returns at once and nothing in it can be enabled any more.
    for (GameObject* o : tree)
        o->_destroyed = true;
    // The hierarchy stays intact while the hooks run, so OnDestroy can still look
    // at its parent and siblings.
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (c._enableCalled) Disable(c);
        }
    }
    // A separate pass, so every OnDisable in the tree comes before the first OnDestroy. Components
    // that never woke get neither.
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (c._awoken && !c._destroyed) Guarded([&] { c.OnDestroy(); });
        }
    }
    for (GameObject* o : tree) {
        for (auto& c : o->_components) {
            c->_destroyed = true;
            RoutineScheduler::Get().StopOwned(*c, true, true);
            // The registry does not own its pointers, so each slot must be cleared before the
            // component is freed below.
            Unregister(*c);
        }
        o->_rectTransform = nullptr;
        o->_rectComponent = nullptr;
        o->_activeInHierarchy = false;
    }
    GameObject* parent = object._parent;
    auto& siblings = object.Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&object](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) return;
    // The pointer leaves the list before the object dies, so destructors meet a consistent sibling
    // list. The reset frees the descendants too, and `object` is invalid afterwards, which is why
    // `parent` was read earlier.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    siblings.erase(it);
    doomed.reset();
    if (parent != nullptr && !parent->_destroyed) NotifyChildrenChanged(*parent);
}

void Lifecycle::DestroyNow(Component& c) {
    if (c._destroyed) return;
    GameObject& owner = *c._owner;
    if (c._enableCalled) Disable(c);
    if (c._awoken) Guarded([&] { c.OnDestroy(); });
    if (c._destroyed) return;
    c._destroyed = true;
    RoutineScheduler::Get().StopOwned(c, true, true);
    Unregister(c);
    // The owner's cached rect pointers would dangle once the component is erased.
    if (owner._rectComponent == &c) {
        owner._rectComponent = nullptr;
        owner._rectTransform = nullptr;
    }
    auto& list = owner._components;
    // Searched only after the hooks, since they may have added or removed components and shifted
    // the position.
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// Tells the whole subtree, because a new ancestor concerns descendants too. NotifyChildrenChanged
// stays with the one object.
void Lifecycle::NotifyParentChanged(GameObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._awoken && !c._destroyed) Guarded([&] { c.OnTransformParentChanged(); });
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        NotifyParentChanged(*object._children[i]);
    }
}

void Lifecycle::NotifyChildrenChanged(GameObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._awoken && !c._destroyed) Guarded([&] { c.OnTransformChildrenChanged(); });
    }
}

void Lifecycle::BeginConstruction() {
    ++g_state.ConstructionDepth;
}

void Lifecycle::EndConstruction() {
    // Only the outermost end wakes anything: with two begins, the first end lowers the depth from
    // 2 to 1 and returns. An end without a begin is ignored.
    if (g_state.ConstructionDepth == 0 || --g_state.ConstructionDepth > 0) return;
    // Awake may build more objects; those are appended and woken in this loop.
    for (std::size_t i = 0; i < g_state.Deferred.size(); ++i) {
        Component* c = g_state.Deferred[i].Get();
        if (c == nullptr || c->_awoken || c->_destroyed) continue;
        // Skipped components are dropped from the list, but activating their object later still
        // wakes them.
        if (!c->_owner->_activeInHierarchy || c->_owner->_destroyed) continue;
        Awaken(*c);
    }
    g_state.Deferred.clear();
}

bool Lifecycle::IsConstructing() {
    return g_state.ConstructionDepth > 0;
}

void Lifecycle::RunStarts() {
    ++g_state.Iterating;
    // The count is fixed up front, so components registered by a Start wait for the next pass.
    // Disabled ones keep `_started` false and get their Start in a later pass, once enabled.
    std::size_t count = g_state.Registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = g_state.Registry[i];
        if (c == nullptr || c->_started || !c->_enableCalled || c->_destroyed) continue;
        c->_started = true;
        Guarded([&] { c->Start(); });
    }
    --g_state.Iterating;
}

void Lifecycle::RunUpdates() {
    ++g_state.Iterating;
    std::size_t count = g_state.Registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = g_state.Registry[i];
        // A component first enabled during this pass has not started, so it gets no Update before
        // its Start.
        if (c == nullptr || !c->_started || !c->_enableCalled || c->_destroyed) continue;
        Guarded([&] { c->Update(); });
    }
    --g_state.Iterating;
}

void Lifecycle::RunLateUpdates() {
    ++g_state.Iterating;
    std::size_t count = g_state.Registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = g_state.Registry[i];
        if (c == nullptr || !c->_started || !c->_enableCalled || c->_destroyed) continue;
        Guarded([&] { c->LateUpdate(); });
    }
    --g_state.Iterating;
    // Outside the passes even a single null slot is removed, without the threshold used in
    // Unregister.
    if (g_state.NullSlots > 0) Compact();
}

void Lifecycle::BroadcastPause(bool paused) {
    ++g_state.Iterating;
    std::size_t count = g_state.Registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = g_state.Registry[i];
        // Tests the owner's activity rather than `_enableCalled`, so disabled components on active
        // objects are told as well. BroadcastQuit uses the same rule.
        if (c == nullptr || !c->_awoken || c->_destroyed || !c->_owner->_activeInHierarchy)
            continue;
        Guarded([&] { c->OnApplicationPause(paused); });
    }
    --g_state.Iterating;
}

void Lifecycle::BroadcastQuit() {
    ++g_state.Iterating;
    std::size_t count = g_state.Registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = g_state.Registry[i];
        if (c == nullptr || !c->_awoken || c->_destroyed || !c->_owner->_activeInHierarchy)
            continue;
        Guarded([&] { c->OnApplicationQuit(); });
    }
    --g_state.Iterating;
}

// Queued destructions are dropped, not carried out, and live components stay registered. Since it
// compacts, it must not be called from a hook inside a pass.
void Lifecycle::Reset() {
    g_state.PendingObjects.clear();
    g_state.PendingComponents.clear();
    g_state.Deferred.clear();
    g_state.ConstructionDepth = 0;
    Compact();
}

}  // namespace pw::detail
