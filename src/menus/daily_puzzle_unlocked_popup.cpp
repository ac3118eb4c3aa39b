/*
 * Handles the two answers to the announcement. Both play the tap sound and hide the popup; OnPlay
 * then starts the daily puzzle if a game controller exists.
 */
#include "menus/daily_puzzle_unlocked_popup.h"

#include "core/game_controller.h"
#include "features/media_controller.h"

namespace pw {

namespace {

void PlayTap() {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
}

}  // namespace

void DailyPuzzleUnlockedPopup::OnLater() {
    PlayTap();
    Hide();
}

void DailyPuzzleUnlockedPopup::OnPlay() {
    PlayTap();
    Hide();
    if (GameController* found = GameController::TryInstance()) found->PlayDailyPuzzle();
}

}  // namespace pw
