/*
 * Maps the two optional daily puzzle dates to their keys in the storage it owns. Each date is
 * handled on its own, so an info with only LastPlayedAt set updates that key alone.
 */
#include "features/daily_puzzle_repository.h"

#include <utility>

#include "persistence/i_game_storage.h"

namespace pw {

DailyPuzzleRepository::DailyPuzzleRepository(std::unique_ptr<IGameStorage> gameStorage)
    : _gameStorage(std::move(gameStorage)) {}

// Defaulted here, where IGameStorage is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
DailyPuzzleRepository::~DailyPuzzleRepository() = default;

DailyPuzzleInfo DailyPuzzleRepository::GetDailyPuzzleInfo() {
    DailyPuzzleInfo info;
    info.LastCompletedAt = _gameStorage->GetDateTime(LastCompletedAtKey, std::nullopt, false);
    info.LastPlayedAt = _gameStorage->GetDateTime(LastPlayedAtKey, std::nullopt, false);
    return info;
}

void DailyPuzzleRepository::SetDailyPuzzleInfo(const DailyPuzzleInfo& info) {
    if (info.LastCompletedAt)
        _gameStorage->SetDateTime(LastCompletedAtKey, *info.LastCompletedAt, false);
    if (info.LastPlayedAt) _gameStorage->SetDateTime(LastPlayedAtKey, *info.LastPlayedAt, false);
}

}  // namespace pw
