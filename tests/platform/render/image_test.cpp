/*
 * Checks encoding and decoding of images, refusal of damaged or oversized files, and pixel access
 * at the edges. Generated noise supplies the PNG data and a fixture supplies the JPEG. The
 * oversized files are valid small ones whose headers are rewritten in place, so that the claimed
 * size is what the decoder has to object to.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/image.h"

namespace pw {
namespace {

// A file that cannot be opened gives an empty vector rather than an error, so a test relying on
// the content should check for that first.
std::vector<std::uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(PW_TEST_FIXTURES_DIR) + "/render/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Image Noise(int width, int height, unsigned seed) {
    Image image(width, height);
    for (auto& byte : image.Bytes()) {
        // A linear congruential generator: the same seed gives the same bytes on every run. Bits
        // 16 to 23 are used because the lowest bits of such a generator repeat after very few
        // steps.
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(seed >> 16);
    }
    return image;
}

TEST(ImageTest, PngRoundTripKeepsEveryByteIncludingAlpha) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{64, 65}}) {
        Image original = Noise(w, h, static_cast<unsigned>(w * 31 + h));
        std::vector<std::uint8_t> png = original.EncodePng();
        ASSERT_TRUE(Image::LooksLikePng(png));
        EXPECT_EQ(Image::DecodePng(png), original) << w << "x" << h;
        EXPECT_EQ(Image::Decode(png), original);
    }
}

TEST(ImageTest, JpegFixtureDecodesToItsTwoColours) {
    std::vector<std::uint8_t> bytes = ReadFixture("two_halves.jpg");
    ASSERT_FALSE(bytes.empty());
    Image image = Image::Decode(bytes);
    ASSERT_EQ(image.Width(), 16);
    ASSERT_EQ(image.Height(), 8);
    // JPEG is lossy, so each colour channel may be off by up to 11; alpha has to be exactly 255
    // because the format carries none.
    auto near = [](Pixel p, int r, int g, int b) {
        return std::abs(p.R - r) < 12 && std::abs(p.G - g) < 12 && std::abs(p.B - b) < 12 &&
               p.A == 255;
    };
    EXPECT_TRUE(near(image.GetPixel(2, 4), 220, 30, 20));
    EXPECT_TRUE(near(image.GetPixel(13, 4), 20, 30, 200));
}

TEST(ImageTest, DamagedDataThrowsWithADescription) {
    std::vector<std::uint8_t> png = Noise(8, 8, 1).EncodePng();
    std::vector<std::uint8_t> jpeg = ReadFixture("two_halves.jpg");
    // Nothing at all, an unknown signature, and both formats cut short. The PNG signature and
    // header chunk take 33 bytes, so 40 bytes keep the header whole and break off inside the next
    // chunk.
    std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {1, 2, 3, 4},
        std::vector<std::uint8_t>(png.begin(), png.begin() + 40),
        std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 30),
    };
    for (const auto& input : inputs) {
        try {
            Image::Decode(input);
            ADD_FAILURE() << "decoded " << input.size() << " bytes";
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
    // The decoders for one format must refuse the other; only Decode chooses by content.
    EXPECT_THROW(Image::DecodeJpeg(png), std::runtime_error);
    EXPECT_THROW(Image::DecodePng(jpeg), std::runtime_error);
}

// The CRC-32 that PNG stores after each chunk, computed bit by bit from the low end. The
// subtraction turns the lowest bit into a mask of all ones or all zeros, so the polynomial is
// applied only when that bit was set.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the low size bytes of value, highest first: 4096 in two bytes becomes 0x10, 0x00. The
// bytes must already exist, as nothing here grows the vector or checks its end.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
}

// A small file whose header claims another size.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = Noise(4, 4, 2).EncodePng();
    PutBigEndian(png, 16, width, 4);  // IHDR data starts after signature, length and type
    PutBigEndian(png, 20, height, 4);
    // The checksum covers the chunk's type and data, 4 + 13 bytes from offset 12, and is stored
    // right after them at 29. It must be computed after both sizes are written, or the file could
    // be refused for a bad checksum instead of its size.
    PutBigEndian(png, 29, Crc32(png.data() + 12, 17), 4);
    return png;
}

std::vector<std::uint8_t> JpegClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> jpeg = ReadFixture("two_halves.jpg");
    // Starts after the two-byte start marker and looks for a baseline (C0) or progressive (C2)
    // frame header. Marker, length and precision take five bytes, so height sits at i + 5 and
    // width at i + 7; the loop bound keeps the last of these bytes, i + 8, inside the file.
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            PutBigEndian(jpeg, i + 5, height, 2);
            PutBigEndian(jpeg, i + 7, width, 2);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header in the fixture";
    return jpeg;
}

TEST(ImageTest, AHeaderClaimingMoreThanTheBudgetIsRefusedBeforeDecoding) {
    // The last two claim only 32776 pixels each, so one long side must be enough for refusal even
    // when the area is small.
    for (auto [width, height] : {std::pair{16384u, 4096u}, std::pair{4097u, 8u}, std::pair{8u, 4097u}}) {
        for (const auto& bytes : {PngClaiming(width, height), JpegClaiming(width, height)}) {
            try {
                Image::Decode(bytes);
                ADD_FAILURE() << "decoded " << width << "x" << height;
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
            }
        }
    }
}

TEST(ImageTest, AMaskRoundTripsThroughAGrayPngAndOldRgbaMasksStillRead) {
    Image mask(9, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 9; ++x) {
            // All four channels are equal because a gray file keeps one value per pixel, and
            // DecodeMask has to rebuild the other three from it.
            auto v = static_cast<std::uint8_t>((x * 29 + y * 53) % 256);
            mask.SetPixel(x, y, {v, v, v, v});
        }
    }
    std::vector<std::uint8_t> gray = mask.EncodeGrayPng();
    EXPECT_EQ(Image::DecodeMask(gray), mask);
    Image colour = Noise(6, 3, 4);  // an RGBA file decodes as it always did
    EXPECT_EQ(Image::DecodeMask(colour.EncodePng()), colour);
}

TEST(ImageTest, PixelAccessOutsideTheImageIsHarmless) {
    Image image(2, 2, {1, 2, 3, 4});
    image.SetPixel(-1, 0, {9, 9, 9, 9});
    // In a 2x2 image x = 2 on the last row would land past the end of the pixels, and x = -1 above
    // would land before their start.
    image.SetPixel(2, 1, {9, 9, 9, 9});
    EXPECT_EQ(image.GetPixel(5, 5), Pixel{});
    EXPECT_EQ(image.GetPixel(1, 1), (Pixel{1, 2, 3, 4}));
    EXPECT_THROW(Image().EncodePng(), std::runtime_error);
}

}  // namespace
}  // namespace pw
