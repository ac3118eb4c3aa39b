#include "platform/services/paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "platform/services/common_logger.h"

#ifndef PW_ASSETS_DIR
#define PW_ASSETS_DIR "assets"
#endif

namespace pw {

namespace {

std::mutex g_mutex;
std::string g_dataOverride;
std::string g_assetsOverride;

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string DefaultDataPath() {
    std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
    // The base directory spec says relative values are to be ignored.
    if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) {
        return Paths::Combine(xdg, "peekaword");
    }
    std::string home = EnvOrEmpty("HOME");
    if (home.empty()) home = std::filesystem::temp_directory_path().string();
    return Paths::Combine(Paths::Combine(home, ".local/share"), "peekaword");
}

}  // namespace

std::string Paths::PersistentDataPath() {
    std::string path;
    {
        std::lock_guard lock(g_mutex);
        path = g_dataOverride.empty() ? DefaultDataPath() : g_dataOverride;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        CommonLogger::LogWarn(
            fmt::format("Could not create the data folder {}: {}", path, error.message()));
    }
    return path;
}

void Paths::SetPersistentDataPath(std::string directory) {
    std::lock_guard lock(g_mutex);
    g_dataOverride = std::move(directory);
}

std::string Paths::AssetsPath() {
    std::lock_guard lock(g_mutex);
    if (!g_assetsOverride.empty()) return g_assetsOverride;
    std::string env = EnvOrEmpty("PEEKAWORD_ASSETS");
    if (!env.empty()) return env;
    return PW_ASSETS_DIR;
}

void Paths::SetAssetsPath(std::string directory) {
    std::lock_guard lock(g_mutex);
    g_assetsOverride = std::move(directory);
}

std::string Paths::StreamingAssetsPath() {
    return Combine(AssetsPath(), "bundles");
}

std::string Paths::Combine(std::string_view a, std::string_view b) {
    return (std::filesystem::path(a) / std::filesystem::path(b)).string();
}

}  // namespace pw
