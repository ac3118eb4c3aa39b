/*
 * Records on the routine's task what it waits for, for the scheduler to check later.
 */
#include "platform/engine/routine_suspend.h"

#include <utility>

#include "platform/engine/routine_scheduler.h"
#include "platform/engine/time.h"

namespace pw {

namespace detail {

void Suspend(Routine::Handle handle, WaitKind kind, double until, std::function<bool()> predicate) {
    RoutineTask* task = handle.promise().Task;
    if (task == nullptr) return;
    // The frame that awaits may be a nested one, and resuming must continue there, not at the
    // root.
    task->Leaf = handle;
    task->Wait = kind;
    task->Until = until;
    task->Frame = Time::FrameCount();
    task->Predicate = std::move(predicate);
}

}  // namespace detail

}  // namespace pw
