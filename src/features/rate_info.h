#pragma once

namespace pw {

// How the rate prompt has gone so far.
struct RateInfo {
    bool Completed = false;  // never ask again
    int AskedTimes = 0;
    int LastAskedAtSession = 0;  // 0: never asked
};

}  // namespace pw
