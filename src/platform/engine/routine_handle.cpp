/*
 * Looks the id up in the scheduler on each call; 0 means no routine, as ids start at 1.
 */
#include "platform/engine/routine_handle.h"

#include "platform/engine/routine_scheduler.h"

namespace pw {

bool RoutineHandle::IsRunning() const {
    return Id != 0 && detail::RoutineScheduler::Get().IsRunning(Id);
}

void RoutineHandle::Stop() const {
    if (Id != 0) detail::RoutineScheduler::Get().Stop(Id);
}

}  // namespace pw
