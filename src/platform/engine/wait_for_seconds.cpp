/*
 * Suspends a routine with a wake time on the scaled game clock, fixed when the wait starts.
 */
#include "platform/engine/wait_for_seconds.h"

#include "platform/engine/routine_suspend.h"
#include "platform/engine/time.h"

namespace pw {

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    detail::Suspend(handle, detail::WaitKind::GameTime, Time::GameTime() + Seconds);
}

}  // namespace pw
