/*
 * Turns a delayed action into a routine that waits once and then calls it, started on the host
 * component.
 */
#include "frame/delay_utils.h"

#include "platform/engine/component.h"
#include "platform/engine/routine_handle.h"
#include "platform/engine/wait_for_end_of_frame.h"
#include "platform/engine/wait_for_seconds.h"

namespace pw {

namespace {

// The action is taken by value, so the coroutine owns it across the wait; a reference could dangle
// by then.
Routine RunAfter(std::function<void()> action, float delay) {
    co_await WaitForSeconds(delay);
    action();
}

Routine RunAtEndOfFrame(std::function<void()> action) {
    co_await WaitForEndOfFrame();
    action();
}

}  // namespace

RoutineHandle DelayUtils::Schedule(Component* host, std::function<void()> action, float delay) {
    // A null host or an empty action starts nothing and yields an empty handle.
    if (host == nullptr || !action) return {};
    return host->StartRoutine(RunAfter(std::move(action), delay));
}

RoutineHandle DelayUtils::ScheduleTillNextFrame(Component* host, std::function<void()> action) {
    if (host == nullptr || !action) return {};
    return host->StartRoutine(RunAtEndOfFrame(std::move(action)));
}

}  // namespace pw
