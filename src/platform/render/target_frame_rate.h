#pragma once

namespace pw {

// The frame rate the run loop aims for; -1 leaves it to the display's vsync.
class TargetFrameRate {
public:
    static int Get() { return _fps; }
    static void Set(int framesPerSecond) { _fps = framesPerSecond > 0 ? framesPerSecond : -1; }

private:
    static inline int _fps = -1;
};

}  // namespace pw
