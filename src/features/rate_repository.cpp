/*
 * Maps the rate record to three separate keys in the storage it owns. Missing keys read as not
 * completed, never asked and no last session, the same values as a fresh RateInfo. SetRateInfo
 * leaves the commit to the caller, so it must be followed by CommitChanges.
 */
#include "features/rate_repository.h"

#include <utility>

#include "persistence/i_game_storage.h"

namespace pw {

RateRepository::RateRepository(std::unique_ptr<IGameStorage> gameStorage)
    : _gameStorage(std::move(gameStorage)) {}

RateRepository::~RateRepository() = default;

RateInfo RateRepository::GetRateInfo() {
    RateInfo info;
    info.Completed = _gameStorage->GetBool(CompletedKey, false, false);
    info.AskedTimes = _gameStorage->GetInt(AskedTimesKey, 0, false);
    info.LastAskedAtSession = _gameStorage->GetInt(LastAskedAtSessionKey, 0, false);
    return info;
}

void RateRepository::SetRateInfo(const RateInfo& info) {
    _gameStorage->SetBool(CompletedKey, info.Completed, false);
    _gameStorage->SetInt(AskedTimesKey, info.AskedTimes, false);
    _gameStorage->SetInt(LastAskedAtSessionKey, info.LastAskedAtSession, false);
}

void RateRepository::CommitChanges() {
    _gameStorage->CommitChanges();
}

}  // namespace pw
