#pragma once

#include <optional>
#include <string>

namespace pw {

// A data folder set up as a player who has finished the lesson and played a
// while: the terms accepted, the tips seen, a full purse, enough album levels
// behind them for every hint and the daily puzzle, and `Album` bought and
// most recently played. Nothing is written over a folder that holds saves.
struct ProgressSeed {
    std::optional<std::string> Album;
    int Coins = 100000;
    int LevelsCompleted = 20;
};

// True when the folder held no saves and now holds the seeded progress.
bool SeedProgress(const std::string& dataDir, const ProgressSeed& seed);

}  // namespace pw
