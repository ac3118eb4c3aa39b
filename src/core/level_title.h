#pragma once

#include <string>

namespace pw {

class Level;

// The title a level is shown under, in capitals: the album's name and the
// level's number ("ANIMALS 3"), or for the daily puzzle today's date (the
// device's, not the puzzle's: a puzzle begun before midnight shows the new
// day) in the month-and-day pattern of the game language's culture. Throws
// std::exception when the date cannot be formatted.
std::string LevelTitle(const Level& level);

}  // namespace pw
