#pragma once

namespace pw {

// The current play session: its number and its foreground time so far.
struct SessionInfo {
    int SessionNumber = 0;
    int DurationSeconds = 0;
};

}  // namespace pw
