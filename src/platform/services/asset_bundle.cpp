/*
 * Serves named assets out of a zip archive through libzip. Open checks the archive and hands its
 * handle to the constructor, which builds a case-folded index from name to entry number. Lookups
 * use that index, which does not change afterwards, and LoadAsset then reads the entry through the
 * shared handle under a mutex.
 */
#include "platform/services/asset_bundle.h"

#include <zip.h>

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace pw {

struct AssetBundle::Archive {
    zip_t* Handle = nullptr;
    ~Archive() {
        // zip_discard closes the archive without writing anything back, which suits a read-only
        // bundle.
        if (Handle != nullptr) zip_discard(Handle);
    }
};

namespace {

// Needed because a failed zip_open leaves no handle to ask for its error. The text is copied into
// a string before zip_error_fini releases the error's storage.
std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path) {
    int code = 0;
    // Consistency checks catch a truncated or patched archive at open time, so a
    // damaged bundle fails here and not halfway through a level.
    zip_t* handle = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (handle == nullptr) {
        throw std::runtime_error(
            fmt::format("cannot open asset bundle '{}': {}", path, ZipErrorText(code)));
    }
    auto archive = std::make_unique<Archive>();
    archive->Handle = handle;
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AssetBundle>(new AssetBundle(path, std::move(archive)));
}

AssetBundle::AssetBundle(std::string path, std::unique_ptr<Archive> archive)
    : _path(std::move(path)), _archive(std::move(archive)) {
    zip_int64_t count = zip_get_num_entries(_archive->Handle, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(_archive->Handle, static_cast<zip_uint64_t>(i), 0);
        // Skipped entries still use up a number, so the index stores the archive position i and
        // not a position in _names.
        if (name == nullptr) continue;
        std::string entry = name;
        if (entry.empty() || entry.back() == '/') continue;  // folders hold no asset
        // The first of two entries with the same name wins, as the archive lists it.
        if (_index.emplace(Key(entry), static_cast<std::uint64_t>(i)).second)
            _names.push_back(std::move(entry));
    }
}

AssetBundle::~AssetBundle() = default;

// Folds only A to Z, independent of locale, and leaves other bytes as they are: "Levels/Cat.JPG"
// becomes "levels/cat.jpg". Indexing and lookup must both go through here to agree.
std::string AssetBundle::Key(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return _index.contains(Key(assetName));
}

std::vector<std::string> AssetBundle::AssetNames() const {
    return _names;
}

std::optional<std::vector<std::uint8_t>> AssetBundle::LoadAsset(std::string_view assetName) const {
    auto found = _index.find(Key(assetName));
    if (found == _index.end()) return std::nullopt;
    zip_uint64_t index = found->second;

    // Held until the function ends, since the error texts also come from the shared handle.
    std::lock_guard lock(_mutex);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A successful call may still leave fields unfilled, so the size counts only when its valid
    // bit is set.
    if (zip_stat_index(_archive->Handle, index, 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        throw std::runtime_error(fmt::format("cannot read asset '{}' in '{}': {}", assetName, _path,
                                             zip_strerror(_archive->Handle)));
    }
    // Tested before the buffer is allocated, so the size an archive declares cannot demand more
    // memory than the limit. An entry of exactly MaxAssetBytes passes.
    if (stat.size > MaxAssetBytes) {
        throw std::runtime_error(
            fmt::format("asset '{}' in '{}' is too large ({} bytes)", assetName, _path, stat.size));
    }
    zip_file_t* file = zip_fopen_index(_archive->Handle, index, 0);
    if (file == nullptr) {
        throw std::runtime_error(fmt::format("cannot open asset '{}' in '{}': {}", assetName, _path,
                                             zip_strerror(_archive->Handle)));
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    std::size_t total = 0;
    // Read errors are recorded here and thrown only after zip_fclose, so the entry is closed on
    // failure too.
    std::string failure;
    while (total < bytes.size()) {
        // One call may return fewer bytes than asked for, so each read continues at the offset
        // reached so far.
        zip_int64_t read = zip_fread(file, bytes.data() + total, bytes.size() - total);
        if (read < 0) {
            failure = zip_file_strerror(file);
            break;
        }
        if (read == 0) {
            failure = "unexpected end of data";
            break;
        }
        total += static_cast<std::size_t>(read);
    }
    // The checksum is verified when the last byte has been read; one more read
    // reports a mismatch.
    if (failure.empty()) {
        std::uint8_t extra = 0;
        if (zip_fread(file, &extra, 1) < 0) failure = zip_file_strerror(file);
    }
    zip_fclose(file);
    if (!failure.empty()) {
        throw std::runtime_error(
            fmt::format("cannot read asset '{}' in '{}': {}", assetName, _path, failure));
    }
    return bytes;
}

}  // namespace pw
