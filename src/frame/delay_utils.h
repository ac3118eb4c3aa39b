#pragma once

#include <functional>

#include "platform/engine/routine.h"
#include "platform/engine/routine_handle.h"

namespace pw {

class Component;

// Delayed actions that belong to a host component: if the host is disabled,
// deactivated or destroyed before the time comes, the action never runs.
class DelayUtils {
public:
    // Runs `action` once after `delay` seconds of game time (at the earliest in the
    // next frame).
    static RoutineHandle Schedule(Component* host, std::function<void()> action, float delay);
    static RoutineHandle Schedule(Component& host, std::function<void()> action, float delay) {
        return Schedule(&host, std::move(action), delay);
    }
    // Runs `action` at the end of the current frame, after rendering.
    static RoutineHandle ScheduleTillNextFrame(Component* host, std::function<void()> action);
    static RoutineHandle ScheduleTillNextFrame(Component& host, std::function<void()> action) {
        return ScheduleTillNextFrame(&host, std::move(action));
    }
};

}  // namespace pw
