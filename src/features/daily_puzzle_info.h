#pragma once

#include <optional>

#include "platform/engine/date_time.h"

namespace pw {

// The two remembered days of the daily puzzle. Both hold a local date (midnight),
// never a time of day.
struct DailyPuzzleInfo {
    std::optional<DateTime> LastCompletedAt;
    std::optional<DateTime> LastPlayedAt;
};

}  // namespace pw
