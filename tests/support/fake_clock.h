#pragma once

#include "platform/engine/clock_source.h"
#include "platform/engine/date_time.h"

namespace pw {

// A clock for tests: it starts at a date the test picks and moves only with the
// frames the engine runs and with Advance. Installs itself while alive.
class FakeClock : public ClockSource {
public:
    explicit FakeClock(DateTime start = DateTime(2026, 12, 23, 10, 0, 0));
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    DateTime Now() override { return _now; }
    double Realtime() override { return _realtime; }
    void OnFrame(double deltaSeconds) override { Advance(deltaSeconds); }

    // Moves wall-clock and real time on, without running a frame (e.g. time spent
    // in the background).
    void Advance(double seconds);
    // Sets the wall clock (it may go back, like a user changing the device time);
    // real time is unchanged.
    void SetNow(DateTime now) { _now = now; }

private:
    DateTime _now;
    double _realtime = 0.0;
    ClockSource* _previous = nullptr;
};

}  // namespace pw
