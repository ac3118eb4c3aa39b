#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/routine.h"
#include "platform/engine/routine_handle.h"

namespace pw {

// Frame steps that other layers fill in; the engine knows nothing of them.
enum class FramePhase {
    Input,   // before Update: pointer and key events
    Tweens,  // after routines and invokes
    Layout,  // after tweens
    Render,  // after layout, before end-of-frame routines
};

struct FrameHookToken {
    std::uint64_t Id = 0;
    bool IsValid() const { return Id != 0; }
};

// The frame loop. One frame, in this order: posted main-thread work, scene loads
// and unloads → input → Start of new components, Update, LateUpdate (creation
// order) → routines and invokes due → tweens → layout → render → end-of-frame
// routines → deferred destroys.
class Engine {
public:
    static void RunFrame(double deltaSeconds);

    // Frame hooks are registered once per program by the layers that need them;
    // Reset keeps them. Hooks of one phase run in registration order.
    static FrameHookToken AddFrameHook(FramePhase phase, std::function<void()> hook);
    static void RemoveFrameHook(FrameHookToken token);
    // Called by Reset after the world is torn down (tweens clear themselves here).
    static FrameHookToken AddResetHook(std::function<void()> hook);

    // OnApplicationPause(paused) on every live component of an active object.
    static void Pause(bool paused);
    // OnApplicationQuit on every live component; the run loop then stops.
    static void Quit();
    static bool IsQuitRequested();

    // Queue work for the main thread from any thread; run at the next frame start.
    static void Post(std::function<void()> work);

    // Destroys every scene, routine and object (with OnDisable/OnDestroy), clears
    // time, and leaves an empty world. Used at shutdown and between tests.
    static void Reset();

    // A routine that belongs to no component (it lives until it ends or Reset).
    static RoutineHandle StartRoutine(Routine routine);

private:
    static void RunPhase(FramePhase phase);
    static void DrainPosted();
};

}  // namespace pw
