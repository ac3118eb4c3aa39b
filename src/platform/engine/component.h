#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/routine_handle.h"

namespace pw {

class GameObject;
class Engine;
namespace detail {
class RoutineScheduler;
class Lifecycle;
}  // namespace detail

// Behaviour attached to a GameObject. The engine calls the hooks in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the
// first Update), Update and LateUpdate every frame while enabled and active,
// OnDisable, OnDestroy. Routines and invokes belong to the component and stop
// when it is disabled, deactivated or destroyed.
//
// Components are made only by GameObject::AddComponent; Owner() already works in
// the constructor.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& Owner() const { return *_owner; }
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }

    // Same as Owner().GetComponent<T>().
    template <class T, class G = GameObject>
    T* GetComponent() const {
        return static_cast<G*>(_owner)->template GetComponent<T>();
    }

    // Runs the routine now up to its first wait. Refused (with a warning) when the
    // component is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls `action` after `delay` seconds of game time (at the earliest next frame).
    RoutineHandle Invoke(std::function<void()> action, float delay);
    // Calls `action` after `delay`, then every `interval` seconds, without drift.
    RoutineHandle InvokeRepeating(std::function<void()> action, float delay, float interval);
    void CancelInvoke();
    bool IsInvoking() const { return _invokeCount > 0; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}
    // The owner (or an ancestor) got a new parent.
    virtual void OnTransformParentChanged() {}
    // The owner's children were added, removed or reordered.
    virtual void OnTransformChildrenChanged() {}
    // Runs just before Awake; used by base classes that must register first.
    virtual void OnBeforeAwake() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class detail::RoutineScheduler;
    friend class detail::Lifecycle;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _destroyed = false;
    bool _destroyPending = false;
    int _routineCount = 0;
    int _invokeCount = 0;
    std::size_t _registryIndex = 0;  // slot in the frame loop's update list
};

}  // namespace pw

// Components almost always talk to their object, so bring it along.
#include "platform/engine/game_object.h"
