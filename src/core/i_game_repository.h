#pragma once

#include <memory>
#include <vector>

#include "core/game_save.h"
#include "core/statistics.h"

namespace pw {

class Album;
class ContentData;
class GameSettings;
class Level;
class LevelSave;

// What the game controller keeps between runs: the albums and levels built from
// the catalogue with their stored progress, the economy, the statistics and the
// in-progress level files. The storage layer provides it.
class IGameRepository {
public:
    virtual ~IGameRepository() = default;

    virtual void LoadContent(const ContentData& contentData) = 0;
    virtual std::vector<std::shared_ptr<Album>>& GetAlbums() = 0;
    virtual GameSave GetGameSave(const GameSettings& settings) = 0;
    virtual void SetGameSave(const GameSave* gameSave) = 0;
    // False when the write failed.
    virtual bool CommitChanges() = 0;
    virtual Statistics LoadStatistics() = 0;
    virtual void SaveStatistics(const Statistics* statistics) = 0;
    virtual void SaveAlbums() = 0;
    virtual std::unique_ptr<LevelSave> GetLevelSave(Level* level) = 0;
    virtual void SaveLevel(Level* level) = 0;
    virtual std::shared_ptr<Level> GetCurrentDailyPuzzleLevel() = 0;
};

}  // namespace pw
