#include "platform/services/paths.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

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

constexpr const char* AppFolder = "peekaword";
// Where an installed game keeps its assets, relative to the binary's folder.
constexpr const char* InstalledAssets = "../share/peekaword";

std::mutex g_mutex;
std::string g_dataOverride;
std::string g_assetsOverride;

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// SDL returns malloc'ed strings ending in a separator.
std::string TakeSdlPath(char* path) {
    if (path == nullptr) return {};
    std::string result = WithoutTrailingSlash(path);
    SDL_free(path);
    return result;
}

std::string DefaultDataPath() {
    // SDL takes a relative XDG_DATA_HOME as it is; the base directory spec says
    // to ignore it, so the folder then comes from HOME as if it were unset.
    std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
    if (!xdg.empty() && !std::filesystem::path(xdg).is_absolute()) {
        std::string home = EnvOrEmpty("HOME");
        if (!home.empty()) return Paths::Combine(Paths::Combine(home, ".local/share"), AppFolder);
    } else if (std::string pref = TakeSdlPath(SDL_GetPrefPath("", AppFolder)); !pref.empty()) {
        return pref;
    }
    return Paths::Combine(std::filesystem::temp_directory_path().string(), AppFolder);
}

// The assets of an installed game, wherever its tree was copied to.
std::string InstalledAssetsPath() {
    std::string base = TakeSdlPath(SDL_GetBasePath());
    if (base.empty()) return {};
    std::error_code error;
    std::filesystem::path assets =
        (std::filesystem::path(base) / InstalledAssets).lexically_normal();
    if (!std::filesystem::is_directory(assets / "data", error)) return {};
    return WithoutTrailingSlash(assets.string());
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
    // Looked up once: the binary does not move while it runs.
    static const std::string installed = InstalledAssetsPath();
    if (!installed.empty()) return installed;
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
