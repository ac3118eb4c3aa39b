#pragma once

namespace pw {

enum class AlbumUnlockStatus {
    Unlocked,        // the price was paid and the album is open for good
    NotUnlockable,   // no album, already unlocked, or not released
    NotEnoughCoins,  // the controller opens the shop instead
};

}  // namespace pw
