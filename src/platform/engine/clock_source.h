#pragma once

#include "platform/engine/date_time.h"

namespace pw {

// Where wall-clock and real time come from. The system one reads the machine's
// clocks; tests install a fake one that moves only when told to.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Local wall-clock now.
    virtual DateTime Now() = 0;
    // Monotonic seconds from an arbitrary origin; never goes back.
    virtual double Realtime() = 0;
    // Called by the frame loop at the start of every frame with its delta.
    virtual void OnFrame(double deltaSeconds) { (void)deltaSeconds; }
};

}  // namespace pw
