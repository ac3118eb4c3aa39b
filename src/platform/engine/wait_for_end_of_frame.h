#pragma once

#include "platform/engine/routine.h"
#include "platform/engine/routine_suspend.h"

namespace pw {

// Resumes after rendering, at the end of the current frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const {
        detail::Suspend(handle, detail::WaitKind::EndOfFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

}  // namespace pw
