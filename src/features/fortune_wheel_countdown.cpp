#include "features/fortune_wheel_countdown.h"

#include "features/countdown_format.h"
#include "platform/engine/clock.h"

namespace pw {

void FortuneWheelCountdown::Update() {
    TimeSpan remaining = NextSpinAvailableAt - Clock::Now();
    if (remaining < TimeSpan::Zero()) {
        // MainMenuScreen: UpdateFortuneWheel() once the main menu exists.
        OnCountdownEnded();
        return;
    }
    _text = CountdownFormat::HoursOrMinutes(remaining);
    // The countdown label: show _text once the menu's label exists.
}

}  // namespace pw
