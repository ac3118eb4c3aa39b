#pragma once

#include <cmath>

#include "platform/engine/clock_source.h"
#include "platform/engine/date_time.h"
#include "platform/engine/time_span.h"

namespace pw {

// Headless time: wall clock and real time advance only with the frames run, so
// two runs with the same arguments draw the same pictures.
class SimulatedClock : public ClockSource {
public:
    explicit SimulatedClock(DateTime start) : _start(start) {}

    DateTime Now() override {
        return _start.AddTicks(std::llround(_elapsed * TimeSpan::TicksPerSecond));
    }
    double Realtime() override { return _elapsed; }
    void OnFrame(double deltaSeconds) override { _elapsed += deltaSeconds; }

private:
    DateTime _start;
    double _elapsed = 0.0;
};

}  // namespace pw
