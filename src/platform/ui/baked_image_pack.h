#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/image.h"

namespace pw {

// Pictures the interface makes by code (panels, shadows, gradient fills), made
// once when the game is built and read back by key instead of being drawn
// again at every start. Pixels are run-length coded (these pictures are mostly
// long runs of one colour) and each carries a checksum, so a damaged or foreign
// file is refused with a warning and the pictures are simply made again.
class BakedImagePack {
public:
    static constexpr std::uint32_t FormatVersion = 1;
    static constexpr const char* FileName = "baked_images.pack";

    // The pack in the file; null when there is none, and null after one warning
    // when it is unreadable, damaged or of another format version.
    static std::shared_ptr<const BakedImagePack> Open(const std::string& path);
    // Throws std::runtime_error when the bytes are not a pack of this version.
    static BakedImagePack Parse(std::vector<std::uint8_t> bytes);
    static std::vector<std::uint8_t> Encode(const std::vector<std::pair<std::string, Image>>& images);

    // The pixels baked under `key`; nullopt when the pack has none. Throws
    // std::runtime_error when that entry is damaged.
    std::optional<Image> Find(const std::string& key) const;
    std::vector<std::string> Keys() const;

private:
    struct Entry {
        int Width = 0;
        int Height = 0;
        std::size_t Offset = 0;
        std::size_t Length = 0;
        std::uint64_t Checksum = 0;
    };

    std::vector<std::uint8_t> _bytes;
    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace pw
