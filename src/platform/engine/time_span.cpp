/*
 * Turns fractional amounts of time into whole ticks, all through one rounding step that saturates
 * instead of overflowing.
 */
#include "platform/engine/time_span.h"

#include <cmath>
#include <limits>

namespace pw {

namespace {

std::int64_t RoundTicks(double value) {
    // NaN would fail both range checks below, and converting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    double rounded = std::round(value);
    // The maximum becomes 2^63 as a double, one past the range, so equality must saturate too.
    if (rounded >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<std::int64_t>::min())) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(rounded);
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(RoundTicks(seconds * TicksPerSecond));
}
TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return TimeSpan(RoundTicks(ms * TicksPerMillisecond));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(RoundTicks(minutes * TicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(RoundTicks(hours * TicksPerHour));
}
TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(RoundTicks(days * TicksPerDay));
}

}  // namespace pw
