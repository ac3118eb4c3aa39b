/*
 * Writes and reads a pack laid out as a header, a checksummed index of keys, and the run-length
 * coded pixels. Encode builds the index and the pixel data side by side and joins them at the end.
 * Open and Parse both go through ReadIndex, which checks the header and index and fills the key
 * maps without decoding a pixel. FindPicture later decodes one picture, from the file or from the
 * held bytes, and checks its pixels. Integers are copied in the machine's own byte order on both
 * sides, so writer and reader must share it.
 */
#include "platform/ui/baked_pack.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/services/common_logger.h"

namespace pw {

namespace {

constexpr char Magic[8] = {'P', 'W', 'B', 'A', 'K', 'E', 'D', '\n'};
// A longer stored key length refuses the whole pack before the key itself is read.
constexpr std::size_t MaxKeyLength = 4096;
// A run token's top bit: one pixel repeated; else that many literal pixels.
constexpr std::uint32_t RunFlag = 0x80000000u;

std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
    // FNV-1a over 64-bit words: cheap next to the pixels' upload.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
    }
    // The last size % 8 bytes go in one at a time: 20 bytes make two words and four single bytes.
    for (; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001b3ull;
    return hash;
}

class Writer {
public:
    void U32(std::uint32_t v) { Raw(&v, 4); }
    void U64(std::uint64_t v) { Raw(&v, 8); }
    void Raw(const void* data, std::size_t size) {
        // Byte by byte: only the build writes packs, and GCC 12 sees phantom
        // overflows in the bulk forms.
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) Bytes.push_back(bytes[i]);
    }
    std::vector<std::uint8_t> Bytes;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}
    std::uint32_t U32() { return Take<std::uint32_t>(); }
    std::uint64_t U64() { return Take<std::uint64_t>(); }
    std::span<const std::uint8_t> Span(std::size_t size) {
        // _at never passes the end, so this subtraction cannot wrap, while _at + size could for a
        // huge size read from the file.
        if (size > _bytes.size() - _at) throw std::runtime_error("the file ends early");
        auto part = _bytes.subspan(_at, size);
        _at += size;
        return part;
    }
    std::size_t At() const { return _at; }

private:
    template <typename T>
    T Take() {
        T value;
        // Keys of any length come before the integers, so a value may start at an unaligned
        // address and has to be copied out.
        std::memcpy(&value, Span(sizeof(T)).data(), sizeof(T));
        return value;
    }
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

// Writes tokens, each followed by its pixels. The seven pixels A A A A B C C become RunFlag|4 and
// A, then 3 and B C C: 24 bytes instead of 28.
void EncodePixels(const Image& image, Writer& out) {
    std::size_t count = static_cast<std::size_t>(image.Width()) * image.Height();
    auto pixel = [&](std::size_t i) {
        std::uint32_t p;
        std::memcpy(&p, image.Data() + i * 4, 4);
        return p;
    };
    std::size_t i = 0;
    while (i < count) {
        // The length stops at 0x7fffffff so that it never reaches into RunFlag's bit.
        std::size_t run = 1;
        while (i + run < count && pixel(i + run) == pixel(i) && run < 0x7fffffff) ++run;
        // From three equal pixels on, a run is smaller: 8 bytes with its token against 12 as
        // literals. A pair takes 8 either way, so it stays among the literals.
        if (run >= 3) {
            out.U32(RunFlag | static_cast<std::uint32_t>(run));
            out.U32(pixel(i));
            i += run;
            continue;
        }
        // Literals up to the next run of three.
        std::size_t start = i;
        // No run of three starts at the first pixel here, so this steps at least once and never
        // writes a count of zero, which DecodePixels refuses.
        while (i < count && !(i + 2 < count && pixel(i) == pixel(i + 1) && pixel(i) == pixel(i + 2)))
            ++i;
        out.U32(static_cast<std::uint32_t>(i - start));
        out.Raw(image.Data() + start * 4, (i - start) * 4);
    }
}

// Fills an image that already has its final size. The tokens must cover exactly its pixels and use
// up all the coded bytes, else this throws with the image partly written.
void DecodePixels(std::span<const std::uint8_t> coded, Image& image) {
    Reader in(coded);
    std::uint8_t* out = image.Data();
    std::size_t left = static_cast<std::size_t>(image.Width()) * image.Height();
    while (left > 0) {
        std::uint32_t token = in.U32();
        std::size_t count = token & ~RunFlag;
        // Checked before any pixel is written, so out cannot run past the image; a count of zero
        // would make no progress.
        if (count == 0 || count > left) throw std::runtime_error("a run overflows its picture");
        if ((token & RunFlag) != 0) {
            auto value = in.Span(4);
            for (std::size_t k = 0; k < count; ++k, out += 4) std::memcpy(out, value.data(), 4);
        } else {
            auto values = in.Span(count * 4);
            std::memcpy(out, values.data(), values.size());
            out += values.size();
        }
        left -= count;
    }
    if (in.At() != coded.size()) throw std::runtime_error("a picture has trailing bytes");
}

}  // namespace

// Nothing in an index entry tells a picture from a number: only the two counts in the header and
// this order, pictures first, do. ReadIndex must read them the same way.
std::vector<std::uint8_t> BakedPack::Encode(const Contents& contents) {
    Writer data;
    Writer index;
    for (const auto& [key, image] : contents.Pictures) {
        std::size_t offset = data.Bytes.size();
        EncodePixels(image, data);
        index.U32(static_cast<std::uint32_t>(key.size()));
        index.Raw(key.data(), key.size());
        index.U32(static_cast<std::uint32_t>(image.Width()));
        index.U32(static_cast<std::uint32_t>(image.Height()));
        // Counted from the start of the pixel data, since where that begins in the file depends on
        // the size of the index, which is still growing.
        index.U64(offset);
        index.U64(data.Bytes.size() - offset);
        // Taken over the plain pixels, not the coded ones, so the check in FindPicture covers the
        // decoding too.
        index.U64(Checksum(image.Data(), image.Bytes().size()));
    }
    for (const auto& [key, value] : contents.Numbers) {
        index.U32(static_cast<std::uint32_t>(key.size()));
        index.Raw(key.data(), key.size());
        index.U32(static_cast<std::uint32_t>(value));
    }
    Writer out;
    // The header fields up to the index add up to HeaderSize: 8 + 4 + 4 + 4 + 8 + 8 = 36 bytes.
    // Open and ReadIndex rely on this layout, so all of them change together, along with
    // FormatVersion.
    out.Raw(Magic, sizeof Magic);
    out.U32(FormatVersion);
    out.U32(static_cast<std::uint32_t>(contents.Pictures.size()));
    out.U32(static_cast<std::uint32_t>(contents.Numbers.size()));
    out.U64(index.Bytes.size());
    out.U64(Checksum(index.Bytes.data(), index.Bytes.size()));
    out.Raw(index.Bytes.data(), index.Bytes.size());
    out.Raw(data.Bytes.data(), data.Bytes.size());
    return std::move(out.Bytes);
}

// The pack's file, read a picture at a time when one is asked for: the pack's
// bytes never sit in memory as a whole. It is opened for each read, so the
// game holds no descriptor of it between reads.
class BakedPack::File {
public:
    explicit File(std::string path) : _path(std::move(path)) {}

    std::size_t Size() const { return static_cast<std::size_t>(std::filesystem::file_size(_path)); }

    std::vector<std::uint8_t> Read(std::size_t offset, std::size_t length) const {
        int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw std::runtime_error(std::strerror(errno));
        std::vector<std::uint8_t> bytes(length);
        std::size_t done = 0;
        // pread may return fewer bytes than asked for, so it is repeated from where it stopped
        // until the whole length is there.
        while (done < length) {
            ssize_t got = ::pread(fd, bytes.data() + done, length - done,
                                  static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            // Zero means the end of the file came before the length was reached; a read error is
            // reported the same way.
            if (got <= 0) {
                ::close(fd);
                throw std::runtime_error("the file ends early");
            }
            done += static_cast<std::size_t>(got);
        }
        ::close(fd);
        return bytes;
    }

private:
    std::string _path;
};

std::shared_ptr<const BakedPack> BakedPack::Open(const std::string& path) {
    std::error_code error;
    // A failed check also counts as no file here and gives null without a warning.
    if (!std::filesystem::exists(path, error)) return nullptr;
    try {
        auto file = std::make_shared<const File>(path);
        std::size_t size = file->Size();
        if (size < HeaderSize) throw std::runtime_error("the file ends early");
        std::vector<std::uint8_t> header = file->Read(0, HeaderSize);
        std::uint64_t indexSize;
        // The index's size and checksum are the last two 8-byte fields of the header, so the size
        // starts at byte 36 - 16 = 20.
        std::memcpy(&indexSize, header.data() + HeaderSize - 16, 8);
        // Keeps the buffer for the next read within the file's own size, whatever number the
        // header holds.
        if (indexSize > size - HeaderSize) throw std::runtime_error("the file ends early");
        auto pack = std::make_shared<BakedPack>(
            ReadIndex(file->Read(0, HeaderSize + static_cast<std::size_t>(indexSize)), size));
        pack->_file = std::move(file);
        return pack;
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not read the baked pictures {}: {}", path, e.what()));
        return nullptr;
    }
}

// ReadIndex keeps offsets and no pointers into the bytes, so moving them into the pack afterwards
// leaves its entries valid.
BakedPack BakedPack::Parse(std::vector<std::uint8_t> bytes) {
    BakedPack pack = ReadIndex(bytes, bytes.size());
    pack._bytes = std::move(bytes);
    return pack;
}

// Needs the header and the whole index in `head`, which may be only the front of the file;
// fileSize then bounds the pictures. It must be at least head.size(), or dataSize below would
// wrap.
BakedPack BakedPack::ReadIndex(std::span<const std::uint8_t> head, std::size_t fileSize) {
    Reader in(head);
    if (std::memcmp(in.Span(sizeof Magic).data(), Magic, sizeof Magic) != 0) {
        throw std::runtime_error("not a baked picture file");
    }
    std::uint32_t version = in.U32();
    if (version != FormatVersion) {
        throw std::runtime_error("made for format " + std::to_string(version) + ", not " +
                                 std::to_string(FormatVersion));
    }
    std::uint32_t count = in.U32();
    std::uint32_t numbers = in.U32();
    std::uint64_t indexSize = in.U64();
    std::uint64_t indexChecksum = in.U64();
    // Tested at full 64-bit width, before the cast to size_t could cut the number short.
    if (indexSize > head.size()) throw std::runtime_error("the file ends early");
    auto indexBytes = in.Span(static_cast<std::size_t>(indexSize));
    if (Checksum(indexBytes.data(), indexBytes.size()) != indexChecksum) {
        throw std::runtime_error("the index is damaged");
    }
    std::size_t dataStart = in.At();
    std::size_t dataSize = fileSize - dataStart;
    Reader index(indexBytes);
    BakedPack pack;
    auto readKey = [&index] {
        std::uint32_t keyLength = index.U32();
        if (keyLength > MaxKeyLength) throw std::runtime_error("a key is too long");
        auto key = index.Span(keyLength);
        return std::string(key.begin(), key.end());
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string key = readKey();
        Entry entry;
        std::uint32_t width = index.U32(), height = index.U32();
        std::uint64_t offset = index.U64(), length = index.U64();
        entry.Checksum = index.U64();
        // Compared while still unsigned, so a value too large for int is refused instead of
        // turning negative.
        if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(Image::MaxSide) ||
            height > static_cast<std::uint32_t>(Image::MaxSide)) {
            throw std::runtime_error("a picture has an impossible size");
        }
        // Written without offset + length, which could wrap. With 100 bytes of data, offset 90 and
        // length 20 fail because 20 > 100 - 90.
        if (offset > dataSize || length > dataSize - offset) {
            throw std::runtime_error("a picture lies outside the file");
        }
        entry.Width = static_cast<int>(width);
        entry.Height = static_cast<int>(height);
        // Made to count from the start of the file, so the same offset serves both File::Read and
        // _bytes.
        entry.Offset = dataStart + static_cast<std::size_t>(offset);
        entry.Length = static_cast<std::size_t>(length);
        // When a key occurs twice, the later entry wins.
        pack._pictures.insert_or_assign(std::move(key), entry);
    }
    for (std::uint32_t i = 0; i < numbers; ++i) {
        std::string key = readKey();
        // Encode stored the value as unsigned; the cast back restores negative ones, so 0xffffffff
        // reads as -1.
        pack._numbers.insert_or_assign(std::move(key), static_cast<std::int32_t>(index.U32()));
    }
    // Bytes left over mean that the counts in the header do not match the index.
    if (index.At() != indexBytes.size()) throw std::runtime_error("the index has trailing bytes");
    return pack;
}

std::vector<std::string> BakedPack::PictureKeys() const {
    std::vector<std::string> keys;
    keys.reserve(_pictures.size());
    for (const auto& [key, entry] : _pictures) keys.push_back(key);
    return keys;
}

std::optional<std::int32_t> BakedPack::FindNumber(const std::string& key) const {
    auto it = _numbers.find(key);
    if (it == _numbers.end()) return std::nullopt;
    return it->second;
}

std::optional<Image> BakedPack::FindPicture(const std::string& key) const {
    auto it = _pictures.find(key);
    if (it == _pictures.end()) return std::nullopt;
    const Entry& entry = it->second;
    Image image(entry.Width, entry.Height);
    // ReadIndex has already checked that the range lies within the file or the held bytes. The
    // file is opened anew here, so this can still throw if it has gone or become shorter.
    if (_file) {
        DecodePixels(_file->Read(entry.Offset, entry.Length), image);
    } else {
        DecodePixels(std::span(_bytes).subspan(entry.Offset, entry.Length), image);
    }
    if (Checksum(image.Data(), image.Bytes().size()) != entry.Checksum) {
        throw std::runtime_error("the pixels of " + key + " are damaged");
    }
    return image;
}

}  // namespace pw
