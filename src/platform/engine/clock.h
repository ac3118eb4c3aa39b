#pragma once

#include "platform/engine/clock_source.h"
#include "platform/engine/date_time.h"

namespace pw {

// The game's view of wall-clock time. All stored times are local.
class Clock {
public:
    static DateTime Now();
    static DateTime Today() { return Now().Date(); }
    // Monotonic seconds (see ClockSource::Realtime).
    static double Realtime();

    // Replaces the source; nullptr restores the system clock. The caller keeps
    // ownership and must restore before the source dies.
    static void SetSource(ClockSource* source);
    static ClockSource& Source();
};

}  // namespace pw
