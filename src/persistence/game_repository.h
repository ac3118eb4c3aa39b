#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_save.h"
#include "core/i_game_repository.h"
#include "core/statistics.h"
#include "persistence/i_game_storage.h"

namespace pw {

class Album;
class ContentData;
class GameSettings;
class Level;
class LevelSave;

// The game controller's persistence facade: builds the runtime albums and
// levels from the catalogue and keeps the economy, the statistics, the album
// progress and the in-progress level files.
class GameRepository : public IGameRepository {
public:
    static constexpr const char* GameSaveCoinsKey = "GameSaveCoinsKey";
    static constexpr const char* GameSaveRewardsReceivedKey = "GameSaveRewardsReceivedKey";
    static constexpr const char* GameSaveRevealLetterHintsKey = "GameSaveRevealLetterHintsKey";
    static constexpr const char* GameSaveRemoveLetterHintsKey = "GameSaveRemoveLetterHintsKey";
    static constexpr const char* GameSaveRevealWordHintsKey = "GameSaveRevealWordHintsKey";
    static constexpr const char* StatisticsKey = "StatisticsKey";
    static constexpr const char* AlbumUnlockedKey = "album-unlocked-{0}";
    static constexpr const char* AlbumLevelsCompletedKey = "album-levelscompleted-{0}";
    static constexpr const char* AlbumLastPlayedAtKey = "album-lastplayedat-{0}";
    // The coin balance read when none was ever stored.
    static constexpr int NeverStoredCoins = -1;

    // What the repository needs besides its storage, given by whoever builds it.
    struct Services {
        // Told each time the settings' starting coins are read because no
        // balance was ever stored.
        std::function<void(int coins)> OnStartingCoinsReceived;
        // Whether the player's language has the daily level of this id
        // ("yyyyMMdd" or "MMdd"); without it there is no daily level.
        std::function<bool(const std::string& levelId)> HasDailyPuzzleLevel;
    };

    GameRepository(std::unique_ptr<IGameStorage> gameStorage, Services services);
    // The game's own: over the process-wide preferences store.
    static std::unique_ptr<GameRepository> OverPreferences(Services services);

    // A new album list in catalogue order, each album with its levels and its
    // stored progress.
    void LoadContent(const ContentData& contentData) override;
    std::vector<std::shared_ptr<Album>>& GetAlbums() override { return _albums; }

    // A never-stored balance is the settings' starting coins, a never-stored
    // hint stock the settings' starting amount of that hint. Nothing is written.
    GameSave GetGameSave(const GameSettings& settings) override;
    // Nothing for an absent save. Does not commit.
    void SetGameSave(const GameSave* gameSave) override;
    // False when the write failed; see IGameStorage::CommitChanges.
    bool CommitChanges() override;

    // Fresh statistics when none are stored or the stored document is damaged,
    // and a member's default for a member that is not a whole number in range;
    // either is logged ("Could not load statistics: ...") and the storage keeps
    // a copy of what it read.
    Statistics LoadStatistics() override;
    // Nothing for absent statistics; a failure is logged and writes nothing.
    void SaveStatistics(const Statistics* statistics) override;
    // The compact statistics document and its reader (throws on bad text).
    static std::string StatisticsToJson(const Statistics& statistics);
    // Members that are not whole numbers read 0 and are described in
    // damagedMembers when given.
    static Statistics StatisticsFromJson(const std::string& text,
                                         std::vector<std::string>* damagedMembers = nullptr);

    void LoadAlbumProgress(Album& album);
    // Keeps an earlier stored last-played date when the album has none.
    void SaveAlbumProgress(const Album* album);
    void SaveAlbums() override;

    // The level's saved state, or nothing when there is no file or it cannot
    // be read (logged "Could not load level save: ..."; the file stays until
    // the next save replaces it).
    std::unique_ptr<LevelSave> GetLevelSave(Level* level) override;
    // Writes the document and the scratch image. Errors reach the caller; the
    // earlier files stay whole when a write fails.
    void SaveLevel(Level* level) override;

    // Today's daily level: the list for the full date wins over the one for the
    // month and day; nothing when neither exists. A new level on every call.
    std::shared_ptr<Level> GetCurrentDailyPuzzleLevel() override;

    static std::string AlbumKey(const char* format, const std::string& albumId);

private:
    std::unique_ptr<IGameStorage> _gameStorage;
    Services _services;
    std::vector<std::shared_ptr<Album>> _albums;
};

}  // namespace pw
