#pragma once

#include "platform/engine/routine.h"

namespace pw {

// Like WaitForSeconds but in real time, unaffected by time scale and pauses.
struct WaitForSecondsRealtime {
    double Seconds;
    explicit WaitForSecondsRealtime(double seconds) : Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace pw
