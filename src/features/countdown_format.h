#pragma once

#include <string>

#include "platform/engine/time_span.h"

namespace pw {

// The texts of the menu's countdowns, in the invariant culture. Hours are the
// hours-of-day part (00 to 23): whole days are not shown.
class CountdownFormat {
public:
    // "hh:mm:ss", e.g. "07:05:09".
    static std::string HoursMinutesSeconds(TimeSpan remaining);
    // "hh:mm:ss" while at least one hour remains, else "mm:ss".
    static std::string HoursOrMinutes(TimeSpan remaining);
};

}  // namespace pw
