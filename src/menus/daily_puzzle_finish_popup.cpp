/*
 * Plays the tap sound if a media controller exists, then hides the popup.
 */
#include "menus/daily_puzzle_finish_popup.h"

#include "features/media_controller.h"

namespace pw {

void DailyPuzzleFinishPopup::OnClose() {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
    Hide();
}

}  // namespace pw
