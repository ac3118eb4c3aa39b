/*
 * Decodes PNG and JPEG bytes into tightly packed RGBA8 pixels and writes such pixels as PNG, using
 * libpng's simplified interface and libjpeg. Decode picks the decoder by signature, and both
 * decoders check the header's size before allocating pixels. libjpeg reports fatal errors by a
 * jump inside RunJpegDecode, which returns a flag, so that DecodeJpeg can throw once the decoder
 * is destroyed. DecodeMask and EncodeGrayPng form a one-channel path beside the RGBA one.
 */
#include "platform/render/image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

// jpeglib needs FILE declared first.
#include <jpeglib.h>
#include <png.h>

namespace pw {
namespace {

// Anything bigger is a damaged or hostile file, not a game picture. Checked on
// the header, before a pixel or a decoder buffer is allocated.
constexpr long long MaxPixels = static_cast<long long>(Image::MaxSide) * Image::MaxSide;
constexpr int MaxSide = Image::MaxSide;

// Takes long long so the libraries' unsigned sizes arrive without turning negative. A side over
// the limit is refused before the product is formed, so the product cannot overflow.
void CheckSize(long long width, long long height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("image has no pixels");
    if (width > MaxSide || height > MaxSide || width * height > MaxPixels) {
        throw std::runtime_error("image too large (" + std::to_string(width) + "x" +
                                 std::to_string(height) + ")");
    }
}

// libjpeg reports fatal errors through error_exit, which must not return; jumping
// back to the decoder is the library's documented way out. Only C frames lie
// between the jump and its target.
struct JpegErrorManager {
    // Must stay the first member: libjpeg knows only a pointer to Base, which JpegErrorExit casts
    // back to the whole struct.
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->Message);
    std::longjmp(errors->Jump, 1);
}

// Replaces libjpeg's own handler, so warnings and trace messages are dropped and a decode that
// only warns goes on.
void JpegSilence(j_common_ptr, int) {}

struct JpegState {
    jpeg_decompress_struct Info{};
    JpegErrorManager Errors{};
    std::vector<std::uint8_t> Pixels;
    std::vector<std::uint8_t> Row;
    int Width = 0;
    int Height = 0;
    bool Cmyk = false;
    std::string Failure;
};

// Returns false with state.Failure set. Everything the decoder changes lives in
// `state` on the heap, so nothing held in registers is lost by the jump.
bool RunJpegDecode(JpegState* state, const std::uint8_t* data, unsigned long size) {
    state->Info.err = jpeg_std_error(&state->Errors.Base);
    state->Errors.Base.error_exit = JpegErrorExit;
    state->Errors.Base.emit_message = JpegSilence;
    // Set before jpeg_create_decompress, the first call here that can fail, as error_exit needs a
    // valid place to jump to. Info starts zeroed, so if creation itself fails the destroy call
    // finds nothing to free.
    if (setjmp(state->Errors.Jump)) {
        state->Failure = state->Errors.Message;
        jpeg_destroy_decompress(&state->Info);
        return false;
    }
    jpeg_create_decompress(&state->Info);
    jpeg_mem_src(&state->Info, data, size);
    jpeg_read_header(&state->Info, TRUE);
    // The exception is caught here so the decompressor is destroyed on this path too; the reason
    // travels in Failure instead.
    try {
        // The header's claim: a progressive file would make the decoder buffer
        // the whole image in jpeg_start_decompress.
        CheckSize(state->Info.image_width, state->Info.image_height);
    } catch (const std::exception& e) {
        state->Failure = e.what();
        jpeg_destroy_decompress(&state->Info);
        return false;
    }
    state->Cmyk =
        state->Info.jpeg_color_space == JCS_CMYK || state->Info.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but not CMYK into RGB, so DecodeJpeg finishes that step.
    // JCS_EXT_RGBA is a libjpeg-turbo extension that fills alpha with 255. Either way a pixel
    // takes four bytes, which pitch counts on.
    state->Info.out_color_space = state->Cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&state->Info);
    try {
        CheckSize(state->Info.output_width, state->Info.output_height);
    } catch (const std::exception& e) {
        state->Failure = e.what();
        jpeg_destroy_decompress(&state->Info);
        return false;
    }
    state->Width = static_cast<int>(state->Info.output_width);
    state->Height = static_cast<int>(state->Info.output_height);
    std::size_t pitch = static_cast<std::size_t>(state->Width) * 4;
    state->Pixels.resize(pitch * static_cast<std::size_t>(state->Height));
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the next
    // row.
    while (state->Info.output_scanline < state->Info.output_height) {
        JSAMPROW row = state->Pixels.data() + pitch * state->Info.output_scanline;
        jpeg_read_scanlines(&state->Info, &row, 1);
    }
    jpeg_finish_decompress(&state->Info);
    jpeg_destroy_decompress(&state->Info);
    return true;
}

}  // namespace

Image::Image(int width, int height, Pixel fill) {
    Reset(width, height, fill);
}

void Image::Reset(int width, int height, Pixel fill) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    // One zero side makes both zero, so all empty images compare equal: Reset(5, 0) leaves 0 by 0.
    if (_width == 0 || _height == 0) _width = _height = 0;
    _pixels.resize(Pitch() * static_cast<std::size_t>(_height));
    Fill(fill);
}

void Image::Fill(Pixel pixel) {
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = pixel.R;
        _pixels[i + 1] = pixel.G;
        _pixels[i + 2] = pixel.B;
        _pixels[i + 3] = pixel.A;
    }
}

Pixel Image::GetPixel(int x, int y) const {
    // Reads outside the image give a transparent black pixel and writes outside are ignored, so
    // callers may run over the edges.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    const std::uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Pixel pixel) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    p[0] = pixel.R;
    p[1] = pixel.G;
    p[2] = pixel.B;
    p[3] = pixel.A;
}

bool Image::LooksLikePng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is tested first, so short input never reaches memcmp.
    return bytes.size() >= 8 && std::memcmp(bytes.data(), Signature, 8) == 0;
}

bool Image::LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
    // The start-of-image marker, then the 0xff that opens the next marker.
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

namespace {

[[noreturn]] void FailPng(png_image& png) {
    std::string message = png.message;
    png_image_free(&png);
    throw std::runtime_error("bad PNG: " + message);
}

// Reads the header; a picture over budget is refused before any pixel exists.
png_image BeginPng(std::span<const std::uint8_t> bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) FailPng(png);
    // After a successful begin, png holds reader state that only a finished read or png_image_free
    // releases, so a refused size must free it before the exception goes on. With the returned
    // struct that duty passes to the caller.
    try {
        CheckSize(png.width, png.height);
    } catch (...) {
        png_image_free(&png);
        throw;
    }
    return png;
}

}  // namespace

Image Image::DecodePng(std::span<const std::uint8_t> bytes) {
    png_image png = BeginPng(bytes);
    // Set between reading the header and reading the pixels: libpng then expands gray, palette and
    // opaque pictures to RGBA, with alpha 255 where the file has none.
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.Data(), static_cast<png_int_32>(image.Pitch()),
                               nullptr)) {
        FailPng(png);
    }
    return image;
}

Image Image::DecodeJpeg(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) throw std::runtime_error("bad JPEG: no data");
    auto state = std::make_unique<JpegState>();
    if (!RunJpegDecode(state.get(), bytes.data(), static_cast<unsigned long>(bytes.size()))) {
        throw std::runtime_error("bad JPEG: " + state->Failure);
    }
    Image image;
    image._width = state->Width;
    image._height = state->Height;
    image._pixels = std::move(state->Pixels);
    if (state->Cmyk) {
        // Photoshop-style CMYK JPEGs store inverted ink amounts.
        for (std::size_t i = 0; i < image._pixels.size(); i += 4) {
            // Read before the loop, as this byte becomes alpha afterwards. Inverted samples
            // measure the light left, so they multiply: 200 with a k of 128 gives 200 * 128 / 255
            // = 100.
            unsigned k = image._pixels[i + 3];
            for (int c = 0; c < 3; ++c) {
                image._pixels[i + c] = static_cast<std::uint8_t>(image._pixels[i + c] * k / 255);
            }
            image._pixels[i + 3] = 255;
        }
    }
    return image;
}

Image Image::DecodeMask(std::span<const std::uint8_t> bytes) {
    if (!LooksLikePng(bytes)) return Decode(bytes);
    png_image png = BeginPng(bytes);
    // The format still describes the file here, as it is overwritten only below. Gray with
    // transparency carries the alpha flag and so takes the RGBA path.
    bool gray = (png.format & (PNG_FORMAT_FLAG_COLOR | PNG_FORMAT_FLAG_ALPHA)) == 0;
    if (!gray) {
        // DecodePng starts again from the first byte with a reader of its own, so this one has to
        // be freed.
        png_image_free(&png);
        return DecodePng(bytes);
    }
    png.format = PNG_FORMAT_GRAY;
    std::vector<std::uint8_t> values(static_cast<std::size_t>(png.width) * png.height);
    if (!png_image_finish_read(&png, nullptr, values.data(), static_cast<png_int_32>(png.width),
                               nullptr)) {
        FailPng(png);
    }
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    std::uint8_t* out = image.Data();
    for (std::size_t i = 0; i < values.size(); ++i)
        std::memset(out + i * 4, values[i], 4);
    return image;
}

std::vector<std::uint8_t> Image::EncodeGrayPng() const {
    // Reset never leaves only one side at zero, so past this check there is at least one pixel to
    // write.
    if (Empty()) throw std::runtime_error("cannot encode an empty image as PNG");
    std::vector<std::uint8_t> values(static_cast<std::size_t>(_width) * _height);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = _pixels[i * 4];
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(_width);
    png.height = static_cast<png_uint_32>(_height);
    png.format = PNG_FORMAT_GRAY;
    png.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = 0;
    auto stride = static_cast<png_int_32>(_width);
    // With a null buffer libpng only works out the encoded size and stores it in size; the second
    // call writes into a buffer of that length.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, values.data(), stride, nullptr)) {
        std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error("PNG encoding failed: " + message);
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, values.data(), stride, nullptr)) {
        std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error("PNG encoding failed: " + message);
    }
    // size now holds the bytes really written, so the buffer is trimmed to it.
    out.resize(size);
    return out;
}

Image Image::Decode(std::span<const std::uint8_t> bytes) {
    // The content decides, not a file name. Empty or very short input matches neither signature
    // and ends in the throw.
    if (LooksLikePng(bytes)) return DecodePng(bytes);
    if (LooksLikeJpeg(bytes)) return DecodeJpeg(bytes);
    throw std::runtime_error("unknown image format");
}

std::vector<std::uint8_t> Image::EncodePng() const {
    if (Empty()) throw std::runtime_error("cannot encode an empty image as PNG");
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(_width);
    png.height = static_cast<png_uint_32>(_height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    auto stride = static_cast<png_int_32>(Pitch());
    // Asks for the size first, as in EncodeGrayPng. The stride counts components, which equals
    // Pitch() because each is one byte.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, Data(), stride, nullptr)) {
        std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error("PNG encoding failed: " + message);
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, Data(), stride, nullptr)) {
        std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error("PNG encoding failed: " + message);
    }
    out.resize(size);
    return out;
}

}  // namespace pw
