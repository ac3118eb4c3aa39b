#pragma once

#include "platform/engine/routine.h"
#include "platform/engine/routine_suspend.h"

namespace pw {

// Resumes in the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const {
        detail::Suspend(handle, detail::WaitKind::Frame, 0.0);
    }
    void await_resume() const noexcept {}
};

}  // namespace pw
