#pragma once

#include "platform/engine/routine.h"

namespace pw {

// Resumes once `seconds` of game time have passed, and never in the same frame.
struct WaitForSeconds {
    double Seconds;
    explicit WaitForSeconds(double seconds) : Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace pw
