/*
 * Chains nested routines onto one scheduler task. Awaiting a routine makes it the task's leaf and
 * jumps straight into it; when it finishes, the leaf moves back to the parent, which goes on at
 * once.
 */
#include "platform/engine/routine.h"

#include <exception>

#include "platform/engine/routine_scheduler.h"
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
    // Hands control back to whoever called resume, which for a started routine is the scheduler.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // Set before the coroutine reaches its final suspend, where FinalAwaiter reads it to decide
    // against resuming the parent.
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

}  // namespace pw
