/*
 * Works out the time left from the clock every frame instead of counting down, so a changed clock
 * shows at once.
 */
#include "features/countdown.h"

#include "features/countdown_format.h"
#include "platform/engine/clock.h"

namespace pw {

void Countdown::Update() {
    TimeSpan remaining = EndsAt - Clock::Now();
    // Exactly zero still counts as time left and is written as zeros; after that the last text
    // stays.
    if (remaining < TimeSpan::Zero()) {
        OnCountdownEnded();
        return;
    }
    _text = Format == TextFormat::HoursOrMinutes ? CountdownFormat::HoursOrMinutes(remaining)
                                                 : CountdownFormat::HoursMinutesSeconds(remaining);
}

}  // namespace pw
