#pragma once

#include <memory>
#include <vector>

#include "core/album_unlock_status.h"
#include "platform/engine/event.h"

namespace pw {

class Album;
class GameSave;

// The game controller's album operations, over the album list and the economy it owns.
class AlbumOperations {
public:
    using AlbumList = std::vector<std::shared_ptr<Album>>;

    // Makes the album current and tells the listeners (the background follows it).
    static void OpenAlbum(std::shared_ptr<Album>& currentAlbum, std::shared_ptr<Album> album,
                          const Event<Album*>& onAlbumChanged);
    // Pays the album's price and unlocks it. An album that is not released is never
    // unlocked and costs nothing.
    static AlbumUnlockStatus TryUnlockAlbum(Album* album, GameSave& save);
    // What TryUnlockAlbum would do now, with nothing paid: Unlocked means it can.
    static AlbumUnlockStatus UnlockStatus(const Album* album, const GameSave& save);
    // Albums ever played, most recently played first. The count is the caller's to apply.
    static AlbumList GetRecentlyPlayedAlbums(const AlbumList& albums, int count);
};

}  // namespace pw
