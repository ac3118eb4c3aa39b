#pragma once

#include <optional>

#include "platform/engine/date_time.h"

namespace pw {

// The stored progress of one album.
struct AlbumSave {
    bool Unlocked = false;    // bought with coins
    int LevelsCompleted = 0;  // always levels 1 to LevelsCompleted
    // When a not yet completed level of the album was last started (local time).
    std::optional<DateTime> LastPlayedAt;
};

}  // namespace pw
