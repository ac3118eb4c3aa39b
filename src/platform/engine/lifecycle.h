#pragma once

#include <cstddef>
#include <vector>

namespace pw {
class Component;
class GameObject;
}  // namespace pw

namespace pw::detail {

// The engine's bookkeeping of component lifecycles: which hooks to call when, the
// creation-ordered update list and the deferred destroy queue. Internal to the
// engine.
class Lifecycle {
public:
    static void Register(Component& component);
    static void Unregister(Component& component);

    // A component just attached to its object.
    static void OnAttached(Component& component);
    // Recomputes active-in-hierarchy below `object` and calls the hooks.
    static void RefreshActive(GameObject& object);
    static void SetEnabled(Component& component, bool enabled);

    static void QueueDestroy(GameObject& object);
    static void QueueDestroy(Component& component);
    static void FlushDestroys();
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);

    static void NotifyParentChanged(GameObject& object);
    static void NotifyChildrenChanged(GameObject& object);

    static void BeginConstruction();
    static void EndConstruction();
    static bool IsConstructing();

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();

    static void Reset();

private:
    static void Awaken(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void UpdateActive(GameObject& object, bool parentActive);
    static void Compact();
};

}  // namespace pw::detail
