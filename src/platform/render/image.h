#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pw {

// One RGBA8 pixel, straight (not premultiplied) alpha.
struct Pixel {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 0;

    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// Decoded pixels in memory: RGBA8, rows top to bottom, no padding.
// Decoders throw std::runtime_error with a description on bad data, so callers
// can log "Could not ...: <error>" and go on.
class Image {
public:
    // Decoders refuse pictures larger than this on a side.
    static constexpr int MaxSide = 4096;

    Image() = default;
    Image(int width, int height, Pixel fill = {});

    static Image DecodePng(std::span<const std::uint8_t> bytes);
    static Image DecodeJpeg(std::span<const std::uint8_t> bytes);
    // Picks the decoder from the file signature.
    static Image Decode(std::span<const std::uint8_t> bytes);
    // A scratch mask: every channel holds the same coverage value. A gray PNG
    // (as EncodeGrayPng writes) gives that value to all four channels; any
    // other picture decodes as Decode does.
    static Image DecodeMask(std::span<const std::uint8_t> bytes);
    static bool LooksLikePng(std::span<const std::uint8_t> bytes);
    static bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);

    std::vector<std::uint8_t> EncodePng() const;
    // The red channel alone as an 8-bit gray PNG, compressed for speed: a
    // quarter of the bytes of a scratch mask and a fraction of the time.
    std::vector<std::uint8_t> EncodeGrayPng() const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    std::size_t Pitch() const { return static_cast<std::size_t>(_width) * 4; }

    std::uint8_t* Data() { return _pixels.data(); }
    const std::uint8_t* Data() const { return _pixels.data(); }
    std::span<std::uint8_t> Bytes() { return _pixels; }
    std::span<const std::uint8_t> Bytes() const { return _pixels; }

    Pixel GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Pixel pixel);
    void Fill(Pixel pixel);
    // Resizes and discards the content (all pixels become `fill`).
    void Reset(int width, int height, Pixel fill = {});

    friend bool operator==(const Image&, const Image&) = default;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace pw
