/*
 * Judges by the names of device nodes without opening them; a failed lookup counts as no node, and
 * builds for anything but non-Android Linux return true at once.
 */
#include "platform/render/graphics_device.h"

#include <filesystem>
#include <system_error>

namespace pw {

bool GraphicsDevicePresent(const std::string& devices) {
#if defined(__linux__) && !defined(__ANDROID__)
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path root(devices);
    // Mesa's drivers open DRM nodes; NVIDIA's its own; WSL's GPU is /dev/dxg.
    for (const char* node : {"nvidia0", "dxg"}) {
        if (fs::exists(root / node, error)) return true;
    }
    // A missing dri folder sets error, so the loop is skipped.
    for (fs::directory_iterator it(root / "dri", error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
#else
    (void)devices;
    return true;
#endif
}

}  // namespace pw
