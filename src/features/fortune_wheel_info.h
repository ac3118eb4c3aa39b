#pragma once

#include <optional>

#include "platform/engine/date_time.h"

namespace pw {

// When the wheel's prize was last collected (local clock, full time of day).
struct FortuneWheelInfo {
    std::optional<DateTime> LastCollectedAt;
};

}  // namespace pw
