/*
 * Ties a component's routines and delayed calls to its owner and its enabled state. Invokes are
 * small coroutines started on the same scheduler as routines, but flagged as invokes, so
 * StopAllRoutines and CancelInvoke each stop one kind and leave the other. Starting either kind
 * needs an active, enabled component; otherwise a warning is logged and an empty handle comes
 * back.
 */
#include "platform/engine/component.h"

#include <fmt/format.h>

#include "platform/engine/game_object.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/routine_handle.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/routine_suspend.h"
#include "platform/engine/time.h"
#include "platform/engine/wait_for_seconds.h"
#include "platform/services/common_logger.h"

namespace pw {

namespace detail {
GameObject* ConstructingOwner();
}

namespace {

// The action is taken by value so that it lives in the coroutine frame; a reference would dangle
// once Invoke has returned.
Routine InvokeLater(std::function<void()> action, double delay) {
    co_await WaitForSeconds(delay);
    action();
}

struct WaitForGameTime {
    // An absolute point in game time, not a duration.
    double At;
    // Suspends even when the due time has passed. Otherwise an InvokeEvery with a zero interval
    // would spin in its loop without ever yielding.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const {
        detail::Suspend(handle, detail::WaitKind::GameTime, At);
    }
    void await_resume() const noexcept {}
};

Routine InvokeEvery(std::function<void()> action, double delay, double interval) {
    // Due times are computed from the start, so a repeating invoke keeps its
    // cadence whatever the frame deltas are.
    double due = Time::GameTime() + delay;
    co_await WaitForGameTime{due};
    while (true) {
        action();
        // With delay 1 and interval 0.5, calls fall due 1.0, 1.5 and 2.0 seconds after the start,
        // even if one of them runs late. A zero or negative interval has no cadence to keep, so it
        // is due again at the current time.
        due = interval > 0.0 ? due + interval : Time::GameTime();
        co_await WaitForGameTime{due};
    }
}

}  // namespace

Component::Component() : _owner(detail::ConstructingOwner()) {}

Component::~Component() {
    // Normally already done by the destroy step; this covers objects freed
    // without it (a torn-down world), so nothing keeps a dangling pointer.
    detail::Lifecycle::Unregister(*this);
    // The counts spare a scheduler call when nothing is running; both flags are set so that
    // routines and invokes stop together.
    if (_routineCount > 0 || _invokeCount > 0) {
        detail::RoutineScheduler::Get().StopOwned(*this, true, true);
    }
}

const std::string& Component::Name() const {
    return _owner->Name();
}

void Component::SetEnabled(bool enabled) {
    detail::Lifecycle::SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _owner != nullptr && _owner->ActiveInHierarchy() &&
           !_owner->IsDestroyed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        CommonLogger::LogWarn(
            fmt::format("Could not start a routine on {}: the component is not active and enabled",
                        _owner != nullptr ? _owner->Path() : std::string("?")));
        return {};
    }
    return detail::RoutineScheduler::Get().Start(this, std::move(routine), false);
}

void Component::StopRoutine(RoutineHandle handle) {
    auto& scheduler = detail::RoutineScheduler::Get();
    // A handle whose routine belongs to another component is ignored.
    if (scheduler.OwnerOf(handle.Id) == this) scheduler.Stop(handle.Id);
}

void Component::StopAllRoutines() {
    detail::RoutineScheduler::Get().StopOwned(*this, true, false);
}

RoutineHandle Component::Invoke(std::function<void()> action, float delay) {
    // An empty action is refused here without a warning, since calling it later would throw.
    if (!action) return {};
    if (!IsActiveAndEnabled()) {
        CommonLogger::LogWarn(
            fmt::format("Could not invoke on {}: the component is not active and enabled",
                        _owner != nullptr ? _owner->Path() : std::string("?")));
        return {};
    }
    return detail::RoutineScheduler::Get().Start(this, InvokeLater(std::move(action), delay), true);
}

RoutineHandle Component::InvokeRepeating(std::function<void()> action, float delay,
                                         float interval) {
    if (!action) return {};
    if (!IsActiveAndEnabled()) {
        CommonLogger::LogWarn(
            fmt::format("Could not invoke on {}: the component is not active and enabled",
                        _owner != nullptr ? _owner->Path() : std::string("?")));
        return {};
    }
    return detail::RoutineScheduler::Get().Start(
        this, InvokeEvery(std::move(action), delay, interval), true);
}

void Component::CancelInvoke() {
    detail::RoutineScheduler::Get().StopOwned(*this, false, true);
}

}  // namespace pw
