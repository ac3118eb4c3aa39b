/*
 * Suspends a routine with a wake time counted from the real clock at the suspend itself, not from
 * the frame's start.
 */
#include "platform/engine/wait_for_seconds_realtime.h"

#include "platform/engine/routine_suspend.h"
#include "platform/engine/time.h"

namespace pw {

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
    detail::Suspend(handle, detail::WaitKind::Realtime, Time::RealtimeSinceStartup() + Seconds);
}

}  // namespace pw
