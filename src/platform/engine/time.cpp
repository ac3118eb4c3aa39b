/*
 * Keeps one set of clocks for the whole program and moves them on once per BeginFrame call, so
 * readers see the same values until the next one. Reset starts them from zero; real time is
 * instead read from the clock source at each call.
 */
#include "platform/engine/time.h"

#include <algorithm>

#include "platform/engine/clock.h"

namespace pw {

namespace {

struct TimeState {
    double GameTime = 0.0;
    double UnscaledTime = 0.0;
    double Delta = 0.0;
    double UnscaledDelta = 0.0;
    float Scale = 1.0f;
    std::int64_t Frames = 0;
    double RealtimeOrigin = 0.0;
    bool HasOrigin = false;
};

TimeState g_time;

}  // namespace

double Time::GameTime() {
    return g_time.GameTime;
}
double Time::UnscaledTime() {
    return g_time.UnscaledTime;
}
float Time::DeltaTime() {
    return static_cast<float>(g_time.Delta);
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(g_time.UnscaledDelta);
}
double Time::PreciseDeltaTime() {
    return g_time.Delta;
}
double Time::PreciseUnscaledDeltaTime() {
    return g_time.UnscaledDelta;
}
std::int64_t Time::FrameCount() {
    return g_time.Frames;
}
float Time::TimeScale() {
    return g_time.Scale;
}

void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but never run backwards.
    g_time.Scale = std::max(0.0f, scale);
}

double Time::RealtimeSinceStartup() {
    // Without a Reset before it, the first call sets the origin itself and so returns about 0.
    if (!g_time.HasOrigin) {
        g_time.RealtimeOrigin = Clock::Realtime();
        g_time.HasOrigin = true;
    }
    return Clock::Realtime() - g_time.RealtimeOrigin;
}

void Time::Reset(double realtimeOrigin) {
    g_time = TimeState{};
    g_time.RealtimeOrigin = realtimeOrigin;
    g_time.HasOrigin = true;
}

void Time::BeginFrame(double unscaledDelta) {
    // A negative delta counts as a frame of no length. With a delta of 0.02 and a scale of 0.5,
    // unscaled time gains 0.02 and game time 0.01.
    unscaledDelta = std::max(0.0, unscaledDelta);
    double scaled = unscaledDelta * g_time.Scale;
    ++g_time.Frames;
    g_time.UnscaledDelta = unscaledDelta;
    g_time.Delta = scaled;
    g_time.UnscaledTime += unscaledDelta;
    g_time.GameTime += scaled;
}

}  // namespace pw
