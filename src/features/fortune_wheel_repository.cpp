/*
 * Moves the optional collection time between FortuneWheelInfo and its single storage key. The
 * controller can save at any time, even before a first collection, because an absent date then
 * writes nothing.
 */
#include "features/fortune_wheel_repository.h"

#include <utility>

#include "persistence/i_game_storage.h"

namespace pw {

FortuneWheelRepository::FortuneWheelRepository(std::unique_ptr<IGameStorage> gameStorage)
    : _gameStorage(std::move(gameStorage)) {}

// Needs the complete IGameStorage, which the header only forward-declares.
FortuneWheelRepository::~FortuneWheelRepository() = default;

FortuneWheelInfo FortuneWheelRepository::GetFortuneWheelInfo() {
    FortuneWheelInfo info;
    info.LastCollectedAt = _gameStorage->GetDateTime(LastCollectedAtKey, std::nullopt, false);
    return info;
}

void FortuneWheelRepository::SetFortuneWheelInfo(const FortuneWheelInfo& info) {
    if (info.LastCollectedAt)
        _gameStorage->SetDateTime(LastCollectedAtKey, *info.LastCollectedAt, false);
}

}  // namespace pw
