/*
 * Stores purchase counts and the game save through one storage, so that a single CommitChanges
 * covers both.
 */
#include "menus/iap_repository.h"

#include <fmt/format.h>

#include "core/game_save.h"
#include "persistence/game_repository.h"

namespace pw {

// The raw pointer is taken before the body moves the storage into the game repository, which then
// keeps it alive; read after the move, it would be null.
IAPRepository::IAPRepository(std::unique_ptr<IGameStorage> gameStorage)
    : _gameStorage(gameStorage.get()) {
    // Only the economy's keys: no daily levels, and nothing to report.
    _gameRepository =
        std::make_unique<GameRepository>(std::move(gameStorage), GameRepository::Services{});
}

IAPRepository::~IAPRepository() = default;

std::string IAPRepository::BoughtTimesKey(const std::string& offerId) {
    return fmt::format(fmt::runtime(BoughtTimesKeyFormat), offerId);
}

// An offer never bought reads as 0.
int IAPRepository::GetBoughtTimes(const std::string& offerId) {
    return _gameStorage->GetInt(BoughtTimesKey(offerId), 0, false);
}

void IAPRepository::SetBoughtTimes(const std::string& offerId, int boughtTimes) {
    _gameStorage->SetInt(BoughtTimesKey(offerId), boughtTimes, false);
}

void IAPRepository::SetGameSave(const GameSave& gameSave) {
    _gameRepository->SetGameSave(&gameSave);
}

void IAPRepository::CommitChanges() {
    _gameRepository->CommitChanges();
}

}  // namespace pw
