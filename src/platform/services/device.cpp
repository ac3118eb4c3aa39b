#include "platform/services/device.h"

#include <SDL.h>
#include <unistd.h>

#include <charconv>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/services/file_utils.h"

namespace pw {

namespace {

std::mutex g_mutex;
std::optional<Device::Size> g_screenSize;

}  // namespace

int Device::ParseMemInfoMegabytes(std::string_view memInfo) {
    constexpr std::string_view key = "MemTotal:";
    std::size_t at = memInfo.find(key);
    if (at == std::string_view::npos || (at != 0 && memInfo[at - 1] != '\n')) {
        throw std::runtime_error("no MemTotal line in /proc/meminfo");
    }
    std::size_t begin = memInfo.find_first_not_of(" \t", at + key.size());
    if (begin == std::string_view::npos) throw std::runtime_error("MemTotal has no value");
    long long kilobytes = 0;
    auto [end, error] =
        std::from_chars(memInfo.data() + begin, memInfo.data() + memInfo.size(), kilobytes);
    if (error != std::errc() || kilobytes <= 0)
        throw std::runtime_error("MemTotal is not a number");
    std::string_view unit = memInfo.substr(static_cast<std::size_t>(end - memInfo.data()));
    unit = unit.substr(0, unit.find('\n'));
    if (unit.find("kB") == std::string_view::npos)
        throw std::runtime_error("MemTotal is not in kB");
    return static_cast<int>(kilobytes / 1024);
}

int Device::SystemMemoryMegabytes() {
    try {
        return ParseMemInfoMegabytes(FileUtils::ReadAllText("/proc/meminfo"));
    } catch (const std::exception&) {
        long pages = sysconf(_SC_PHYS_PAGES);
        long pageSize = sysconf(_SC_PAGE_SIZE);
        if (pages <= 0 || pageSize <= 0)
            throw std::runtime_error("the system does not report its memory");
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
}

Device::Size Device::ScreenSize() {
    {
        std::lock_guard lock(g_mutex);
        if (g_screenSize) return *g_screenSize;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        throw std::runtime_error("video is not running and the app has set no screen size");
    }
    SDL_DisplayMode mode;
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
