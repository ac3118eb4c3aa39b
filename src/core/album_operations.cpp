/*
 * Holds the rules for opening, buying and listing albums, working only on what the caller passes
 * in. The purchase check is separate from the payment, so asking for the status changes nothing,
 * and the payment relies on that same check.
 */
#include "core/album_operations.h"

#include <algorithm>

#include "core/album.h"
#include "core/game_save.h"

namespace pw {

void AlbumOperations::OpenAlbum(std::shared_ptr<Album>& currentAlbum, std::shared_ptr<Album> album,
                                const Event<Album*>& onAlbumChanged) {
    // The album is set before the event fires, so listeners that look at the current album see the
    // new one. The parameter is moved from here and must not be used afterwards.
    currentAlbum = std::move(album);
    if (onAlbumChanged.HasHandlers()) onAlbumChanged(currentAlbum.get());
    // The controller then shows ScreenNames.Album (not as a back navigation, animated).
}

AlbumUnlockStatus AlbumOperations::UnlockStatus(const Album* album, const GameSave& save) {
    if (album == nullptr || album->Unlocked() || !album->Info.Released) {
        return AlbumUnlockStatus::NotUnlockable;
    }
    // A balance equal to the price is enough: 100 coins buy an album costing 100.
    if (save.Coins < album->Info.Price) return AlbumUnlockStatus::NotEnoughCoins;
    return AlbumUnlockStatus::Unlocked;
}

AlbumUnlockStatus AlbumOperations::TryUnlockAlbum(Album* album, GameSave& save) {
    AlbumUnlockStatus status = UnlockStatus(album, save);
    // Past this line the album is known to be non-null, released, still locked and affordable. A
    // repeated call stops here as NotUnlockable, so the price is not taken twice.
    if (status != AlbumUnlockStatus::Unlocked) return status;
    int price = album->Info.Price;
    save.RemoveCoins(price, true);
    album->Progress.Unlocked = true;
    return AlbumUnlockStatus::Unlocked;
}

AlbumOperations::AlbumList AlbumOperations::GetRecentlyPlayedAlbums(const AlbumList& albums,
                                                                    int /*count*/) {
    AlbumList played;
    for (const auto& album : albums) {
        // The sort below reads both times unchecked, so albums without one must be dropped here.
        if (album && album->Progress.LastPlayedAt.has_value()) played.push_back(album);
    }
    // A stable sort keeps albums with equal times in their catalogue order.
    std::stable_sort(played.begin(), played.end(), [](const auto& a, const auto& b) {
        return *a->Progress.LastPlayedAt > *b->Progress.LastPlayedAt;
    });
    return played;
}

}  // namespace pw
