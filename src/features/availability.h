#pragma once

namespace pw {

// Whether a once-in-a-while feature (the daily puzzle, the fortune wheel) can be
// used now. The values are shown to other parts; keep them stable.
enum class Availability {
    Available = 0,
    NotReadyYet = 1,      // used already; opens again later
    NotReachedLevel = 2,  // too few album levels completed
};

}  // namespace pw
