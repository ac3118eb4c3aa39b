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

// What the interface works out by code the same way at every start (pictures
// of panels, shadows and gradient fills; the font size a text fits its box
// at), worked out once when the game is built and read back by key. Pixels are
// run-length coded (these pictures are mostly long runs of one colour) and
// carry a checksum, so a damaged or foreign file is refused with a warning and
// everything is simply worked out again.
class BakedPack {
public:
    static constexpr std::uint32_t FormatVersion = 2;
    static constexpr const char* FileName = "baked.pack";

    struct Contents {
        std::vector<std::pair<std::string, Image>> Pictures;
        std::vector<std::pair<std::string, std::int32_t>> Numbers;
    };

    // The pack in the file; null when there is none, and null after one warning
    // when it is unreadable, damaged or of another format version.
    static std::shared_ptr<const BakedPack> Open(const std::string& path);
    // Throws std::runtime_error when the bytes are not a pack of this version.
    static BakedPack Parse(std::vector<std::uint8_t> bytes);
    static std::vector<std::uint8_t> Encode(const Contents& contents);

    // The pixels baked under `key`; nullopt when the pack has none. Throws
    // std::runtime_error when that picture is damaged.
    std::optional<Image> FindPicture(const std::string& key) const;
    std::optional<std::int32_t> FindNumber(const std::string& key) const;
    std::vector<std::string> PictureKeys() const;

private:
    class File;
    // Magic, version, the two counts, the index's size and checksum.
    static constexpr std::size_t HeaderSize = 36;

    static BakedPack ReadIndex(std::span<const std::uint8_t> head, std::size_t fileSize);

    struct Entry {
        int Width = 0;
        int Height = 0;
        std::size_t Offset = 0;
        std::size_t Length = 0;
        std::uint64_t Checksum = 0;
    };

    // Parsed from bytes, the pack holds them; opened from a file, it reads each
    // picture when asked for.
    std::vector<std::uint8_t> _bytes;
    std::shared_ptr<const File> _file;
    std::map<std::string, Entry, std::less<>> _pictures;
    std::map<std::string, std::int32_t, std::less<>> _numbers;
};

}  // namespace pw
