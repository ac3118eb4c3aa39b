/*
 * Answers questions about the machine through SDL, with a screen size set by the app taking
 * precedence over the desktop's.
 */
#include "platform/services/device.h"

#include <SDL.h>

#include <mutex>
#include <stdexcept>

namespace pw {

namespace {

std::mutex g_mutex;
std::optional<Device::Size> g_screenSize;

}  // namespace

int Device::SystemMemoryMegabytes() {
    int megabytes = SDL_GetSystemRAM();
    // Zero or less counts as no answer, so it is not mistaken for a tiny machine.
    if (megabytes <= 0) throw std::runtime_error("the system does not report its memory");
    return megabytes;
}

Device::Size Device::ScreenSize() {
    {
        // Guards only the stored size and is released before SDL is called.
        std::lock_guard lock(g_mutex);
        if (g_screenSize) return *g_screenSize;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        throw std::runtime_error("video is not running and the app has set no screen size");
    }
    SDL_DisplayMode mode;
    // Index 0 is SDL's first display.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) throw std::runtime_error(SDL_GetError());
    return {mode.w, mode.h};
}

void Device::SetScreenSize(std::optional<Size> size) {
    std::lock_guard lock(g_mutex);
    g_screenSize = size;
}

int Device::OsVersion() {
    throw std::runtime_error("there is no Android runtime on this platform");
}

}  // namespace pw
