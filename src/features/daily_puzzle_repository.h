#pragma once

#include <memory>

#include "features/daily_puzzle_info.h"

namespace pw {

class IGameStorage;

// Keeps the daily puzzle's dates in the shared key-value storage.
class DailyPuzzleRepository {
public:
    static constexpr const char* LastCompletedAtKey = "LastCompletedAtKey";
    static constexpr const char* LastPlayedAtKey = "LastPlayedAtKey";

    explicit DailyPuzzleRepository(std::unique_ptr<IGameStorage> gameStorage);
    ~DailyPuzzleRepository();

    DailyPuzzleInfo GetDailyPuzzleInfo();
    // A date without value leaves its key as it is. Not committed here: the game
    // controller's flush on pause and quit makes it durable.
    void SetDailyPuzzleInfo(const DailyPuzzleInfo& info);

private:
    std::unique_ptr<IGameStorage> _gameStorage;
};

}  // namespace pw
