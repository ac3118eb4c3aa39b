#pragma once

namespace pw {

// Where one ad slot stands.
enum class AdState {
    Idle = 0,     // nothing loaded or requested
    Loading = 1,  // request sent
    Loaded = 2,   // ready to show; also a banner that is hidden
    Showing = 3,
};

}  // namespace pw
