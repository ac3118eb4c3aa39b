#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pw {

// A read-only bundle of named assets shipped with the game, stored as a zip
// archive whose entry names are the asset names
// ("Assets/Media/Images/Levels/animals-3.jpg"). Names are matched ignoring ASCII
// case, as asset names are elsewhere in the game. Safe to use from any thread.
class AssetBundle {
public:
    // An entry larger than this is refused rather than read into memory.
    static constexpr std::size_t MaxAssetBytes = 64u * 1024u * 1024u;

    // Opens and indexes the archive. Throws std::runtime_error with a description
    // when the file is missing, is not a zip archive or is damaged.
    static std::shared_ptr<AssetBundle> Open(const std::string& path);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& Path() const { return _path; }
    bool Contains(std::string_view assetName) const;
    // Entry names as stored, in archive order.
    std::vector<std::string> AssetNames() const;
    int AssetCount() const { return static_cast<int>(_names.size()); }

    // Nothing when the bundle has no such asset. Throws std::runtime_error when
    // the entry is there but cannot be read (damaged data, failed checksum, too
    // large).
    std::optional<std::vector<std::uint8_t>> LoadAsset(std::string_view assetName) const;

private:
    struct Archive;
    AssetBundle(std::string path, std::unique_ptr<Archive> archive);

    static std::string Key(std::string_view name);

    std::string _path;
    std::unique_ptr<Archive> _archive;
    std::vector<std::string> _names;
    std::unordered_map<std::string, std::uint64_t> _index;  // lower-cased name -> entry
    mutable std::mutex _mutex;  // the archive handle is not safe for concurrent reads
};

}  // namespace pw
