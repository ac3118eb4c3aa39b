#include "features/daily_puzzle_countdown.h"

#include "features/countdown_format.h"
#include "platform/engine/clock.h"

namespace pw {

void DailyPuzzleCountdown::Update() {
    TimeSpan remaining = NextPuzzleAvailableAt - Clock::Now();
    if (remaining < TimeSpan::Zero()) {
        // MainMenuScreen: UpdateDailyPuzzle() once the main menu exists.
        OnCountdownEnded();
        return;
    }
    _text = CountdownFormat::HoursMinutesSeconds(remaining);
    // CountdownText: show _text once the menu's label exists.
}

}  // namespace pw
