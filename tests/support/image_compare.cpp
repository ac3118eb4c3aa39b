/*
 * Compares two renderings pixel by pixel and stores or loads pictures as PNG. One per-pixel test,
 * which leaves alpha out, decides both the share of differing pixels and the red marks of the
 * difference map, so for the same tolerance the number and the picture agree. Images of different
 * sizes count as wholly different instead of raising an error.
 */
#include "support/image_compare.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/services/file_utils.h"

namespace pw {

namespace {

// Expects the red, green and blue bytes in a row and looks at nothing after them. Bytes widen to
// int before the subtraction, so 10 against 200 gives 190 and does not wrap. A difference equal to
// the tolerance still matches: at 40, 100 and 140 are equal, 100 and 141 are not.
bool Differs(const std::uint8_t* a, const std::uint8_t* b, int channelTolerance) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(a[c] - b[c]) > channelTolerance) return true;
    }
    return false;
}

}  // namespace

double DifferingShare(const Image& a, const Image& b, int channelTolerance) {
    // Equal sizes keep the loops inside `b` as well as `a`, and a non-empty image keeps the
    // division at the end from being by zero.
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Empty()) return 1.0;
    long long differing = 0;
    for (int y = 0; y < a.Height(); ++y) {
        // Rows start Pitch() bytes apart, which need not be four times the width. The cast makes
        // the offset a size_t before it is multiplied.
        const std::uint8_t* pa = a.Data() + static_cast<std::size_t>(y) * a.Pitch();
        const std::uint8_t* pb = b.Data() + static_cast<std::size_t>(y) * b.Pitch();
        for (int x = 0; x < a.Width(); ++x) {
            if (Differs(pa + x * 4, pb + x * 4, channelTolerance)) ++differing;
        }
    }
    // The width becomes a double first, so the pixel count cannot overflow an int. 50 differing
    // pixels in 100 x 100 give 0.005.
    return static_cast<double>(differing) / (static_cast<double>(a.Width()) * a.Height());
}

Image Halved(const Image& image) {
    // Integer division drops the odd row or column, so 5 x 3 becomes 2 x 1 and 2 * x + 1 stays
    // inside the source.
    Image half(image.Width() / 2, image.Height() / 2);
    for (int y = 0; y < half.Height(); ++y) {
        for (int x = 0; x < half.Width(); ++x) {
            Pixel p[4] = {image.GetPixel(2 * x, 2 * y), image.GetPixel(2 * x + 1, 2 * y),
                          image.GetPixel(2 * x, 2 * y + 1), image.GetPixel(2 * x + 1, 2 * y + 1)};
            auto mean = [&](std::uint8_t Pixel::*channel) {
                int sum = 0;
                for (const Pixel& each : p) sum += each.*channel;
                // Adding 2 rounds to nearest: 10, 10, 11 and 11 sum to 42 and give 11, where plain
                // division gives 10. Four times 255 still gives 255.
                return static_cast<std::uint8_t>((sum + 2) / 4);
            };
            half.SetPixel(x, y, {mean(&Pixel::R), mean(&Pixel::G), mean(&Pixel::B),
                                 mean(&Pixel::A)});
        }
    }
    return half;
}

Image DifferenceMap(const Image& a, const Image& b, int channelTolerance) {
    Image map(a.Width(), a.Height());
    // With different sizes `b` is never read, and the whole map turns red.
    bool sameSize = a.Width() == b.Width() && a.Height() == b.Height();
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            Pixel pa = a.GetPixel(x, y);
            Pixel pb = sameSize ? b.GetPixel(x, y) : Pixel{};
            const std::uint8_t ca[3] = {pa.R, pa.G, pa.B};
            const std::uint8_t cb[3] = {pb.R, pb.G, pb.B};
            if (!sameSize || Differs(ca, cb, channelTolerance)) {
                map.SetPixel(x, y, {255, 0, 0, 255});
            } else {
                // Squeezes 0..255 into 160..223, pale enough for the red to stand out.
                auto faded = [](std::uint8_t v) { return static_cast<std::uint8_t>(160 + v / 4); };
                map.SetPixel(x, y, {faded(pa.R), faded(pa.G), faded(pa.B), 255});
            }
        }
    }
    return map;
}

bool WritePng(const Image& image, const std::string& path) {
    std::error_code error;
    // The error is ignored here because a folder that could not be made shows up as a file that
    // does not open, which the result reports.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::vector<std::uint8_t> png = image.EncodePng();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

std::optional<Image> ReadPng(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    try {
        return Image::DecodePng(FileUtils::ReadAllBytes(path));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace pw
