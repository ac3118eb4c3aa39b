#include "platform/engine/routine.h"

#include <exception>

#include "platform/engine/routine_scheduler.h"
#include "platform/engine/time.h"
#include "platform/services/common_logger.h"

namespace pw {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> finished) noexcept {
    promise_type& promise = finished.promise();
    detail::RoutineTask* task = promise.Task;
    // A failed inner routine ends the whole chain; the scheduler then frees it.
    if (promise.Continuation && (task == nullptr || !task->Failed)) {
        if (task != nullptr) task->Leaf = promise.Continuation;
        return promise.Continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    if (Task != nullptr) Task->Failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        CommonLogger::LogException(e);
    } catch (...) {
        CommonLogger::LogError("A routine failed with an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = _handle.promise();
    child.Task = parent.promise().Task;
    child.Continuation = parent;
    if (child.Task != nullptr) child.Task->Leaf = _handle;
    return _handle;
}

bool RoutineHandle::IsRunning() const {
    return Id != 0 && detail::RoutineScheduler::Get().IsRunning(Id);
}

void RoutineHandle::Stop() const {
    if (Id != 0) detail::RoutineScheduler::Get().Stop(Id);
}

namespace detail {

void Suspend(Routine::Handle handle, WaitKind kind, double until, std::function<bool()> predicate) {
    RoutineTask* task = handle.promise().Task;
    if (task == nullptr) return;
    task->Leaf = handle;
    task->Wait = kind;
    task->Until = until;
    task->Frame = Time::FrameCount();
    task->Predicate = std::move(predicate);
}

}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    detail::Suspend(handle, detail::WaitKind::GameTime, Time::GameTime() + Seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
    detail::Suspend(handle, detail::WaitKind::Realtime, Time::RealtimeSinceStartup() + Seconds);
}

}  // namespace pw
