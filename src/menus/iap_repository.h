#pragma once

#include <memory>
#include <string>

#include "persistence/i_game_storage.h"

namespace pw {

class GameRepository;
class GameSave;

// Where the shop keeps what it must remember: each offer's purchase count and,
// right after a purchase, the player's economy.
class IAPRepository {
public:
    static constexpr const char* BoughtTimesKeyFormat = "iap-bought-times-{0}";

    explicit IAPRepository(std::unique_ptr<IGameStorage> gameStorage);
    ~IAPRepository();
    IAPRepository(const IAPRepository&) = delete;
    IAPRepository& operator=(const IAPRepository&) = delete;

    int GetBoughtTimes(const std::string& offerId);
    void SetBoughtTimes(const std::string& offerId, int boughtTimes);
    // Through the game repository, so the economy keys stay its own. Does not commit.
    void SetGameSave(const GameSave& gameSave);
    void CommitChanges();

    static std::string BoughtTimesKey(const std::string& offerId);

private:
    std::unique_ptr<GameRepository> _gameRepository;
    IGameStorage* _gameStorage = nullptr;  // owned by the game repository
};

}  // namespace pw
