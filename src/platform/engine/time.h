#pragma once

#include <cstdint>

namespace pw {

// Frame time as the frame loop sees it. Game time is scaled by TimeScale;
// unscaled time is not.
class Time {
public:
    // Seconds of game time since the engine started (scaled).
    static double GameTime();
    // Same value as a float, for code that reads like `Time::time()`.
    static float time() { return static_cast<float>(GameTime()); }
    static double UnscaledTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // The same deltas unrounded, for code that sums them over many frames.
    static double PreciseDeltaTime();
    static double PreciseUnscaledDeltaTime();
    // Real seconds since the engine started, from the clock source.
    static double RealtimeSinceStartup();
    // Frames started so far; 0 before the first frame.
    static std::int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);

private:
    friend class Engine;
    static void Reset(double realtimeOrigin);
    static void BeginFrame(double unscaledDelta);
};

}  // namespace pw
