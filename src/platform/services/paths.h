#pragma once

#include <string>
#include <string_view>

namespace pw {

// Where the game keeps its files. All paths are plain UTF-8 strings.
class Paths {
public:
    // The player's writable folder: the override if set, else SDL's preference
    // folder ($XDG_DATA_HOME/peekaword, else ~/.local/share/peekaword on
    // Linux). Created on first use.
    static std::string PersistentDataPath();
    // For --data-dir and tests; an empty value goes back to the default.
    static void SetPersistentDataPath(std::string directory);

    // The read-only assets folder: the override if set, else
    // <binary folder>/../share/peekaword when the game is installed, else
    // $PEEKAWORD_ASSETS, else the source tree the build points at.
    static std::string AssetsPath();
    static void SetAssetsPath(std::string directory);
    // The read-only folder that holds asset bundle files (assets/bundles).
    static std::string StreamingAssetsPath();

    // Joins with one separator; an absolute or empty second part is handled
    // like std::filesystem::path's operator/.
    static std::string Combine(std::string_view a, std::string_view b);
};

}  // namespace pw
