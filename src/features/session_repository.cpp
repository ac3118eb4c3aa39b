/*
 * Stores the session number under a single key in the storage it owns, with writing and committing
 * as separate steps.
 */
#include "features/session_repository.h"

#include <utility>

#include "persistence/i_game_storage.h"

namespace pw {

SessionRepository::SessionRepository(std::unique_ptr<IGameStorage> gameStorage)
    : _gameStorage(std::move(gameStorage)) {}

SessionRepository::~SessionRepository() = default;

int SessionRepository::GetSessionNumber() {
    // A first launch reads 0, so the controller's increment makes it session 1.
    return _gameStorage->GetInt(SessionNumberKey, 0, false);
}

void SessionRepository::SetSessionNumber(int sessionNumber) {
    _gameStorage->SetInt(SessionNumberKey, sessionNumber, false);
}

void SessionRepository::CommitChanges() {
    _gameStorage->CommitChanges();
}

}  // namespace pw
