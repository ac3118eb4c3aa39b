/*
 * Builds the countdown texts from the parts of a time span, padding each to two digits.
 */
#include "features/countdown_format.h"

#include <cstdlib>

#include <fmt/format.h>

namespace pw {

std::string CountdownFormat::HoursMinutesSeconds(TimeSpan remaining) {
    // The sign is dropped part by part: minus 5 seconds gives "00:00:05".
    return fmt::format("{:02}:{:02}:{:02}", std::abs(remaining.Hours()),
                       std::abs(remaining.Minutes()), std::abs(remaining.Seconds()));
}

std::string CountdownFormat::HoursOrMinutes(TimeSpan remaining) {
    // One hour exactly gives "01:00:00", a second less "59:59".
    if (remaining >= TimeSpan(1, 0, 0)) return HoursMinutesSeconds(remaining);
    return fmt::format("{:02}:{:02}", std::abs(remaining.Minutes()), std::abs(remaining.Seconds()));
}

}  // namespace pw
