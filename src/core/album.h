#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/album_data.h"
#include "core/album_save.h"

namespace pw {

class Level;

// A themed run of levels played strictly in order, with the player's progress in it.
class Album {
public:
    explicit Album(AlbumData albumData);

    AlbumData Info;
    AlbumSave Progress;
    std::vector<std::shared_ptr<Level>> Levels;  // index = number - 1

    const std::string& Id() const { return Info.Id; }
    // The translated album name.
    std::string Name() const;
    // Term names for text controls that translate by themselves.
    std::string NameTerm() const;
    std::string ShortNameTerm() const;
    // Never for an album that is not released; always for a released free one.
    bool Unlocked() const;
    bool Completed() const;
    int CurrentLevelNumber() const { return Progress.LevelsCompleted + 1; }
    // The first level not completed; nothing once the album is completed.
    std::shared_ptr<Level> NextLevel() const;

    int GetCompletedPercents() const;

private:
    std::string LowerId() const;
};

}  // namespace pw
