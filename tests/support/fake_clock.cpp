/*
 * Takes over as the clock source and puts the previous one back when destroyed.
 */
#include "support/fake_clock.h"

#include "platform/engine/clock.h"

namespace pw {

FakeClock::FakeClock(DateTime start) : _now(start), _previous(&Clock::Source()) {
    Clock::SetSource(this);
}

FakeClock::~FakeClock() {
    // Skipped if another source has been installed since.
    if (&Clock::Source() == this) Clock::SetSource(_previous);
}

void FakeClock::Advance(double seconds) {
    if (seconds <= 0.0) return;
    _now = _now.AddSeconds(seconds);
    _realtime += seconds;
}

}  // namespace pw
