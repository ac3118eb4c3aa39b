#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pw {

// Queries about the machine the game runs on. Each throws std::runtime_error
// when it cannot answer; callers log "Could not get device ...: ..." and count
// the requirement as met.
class Device {
public:
    struct Size {
        int Width = 0;
        int Height = 0;
    };

    // Total system memory in megabytes, as SDL reads it from the system.
    static int SystemMemoryMegabytes();

    // The game's screen in pixels: the size the app set for its window, else
    // the desktop's display mode while SDL video is up.
    static Size ScreenSize();
    // Set by the app when its window is made or resized; nullopt clears it.
    static void SetScreenSize(std::optional<Size> size);

    // The Android API level. There is no Android runtime on the desktop, so
    // this always throws here.
    static int OsVersion();
};

}  // namespace pw
