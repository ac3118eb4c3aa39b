#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace pw {
namespace {

std::vector<std::uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(PW_TEST_FIXTURES_DIR) + "/render/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Image Noise(int width, int height, unsigned seed) {
    Image image(width, height);
    for (auto& byte : image.Bytes()) {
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
    EXPECT_THROW(Image::DecodeJpeg(png), std::runtime_error);
    EXPECT_THROW(Image::DecodePng(jpeg), std::runtime_error);
}

TEST(ImageTest, PixelAccessOutsideTheImageIsHarmless) {
    Image image(2, 2, {1, 2, 3, 4});
    image.SetPixel(-1, 0, {9, 9, 9, 9});
    image.SetPixel(2, 1, {9, 9, 9, 9});
    EXPECT_EQ(image.GetPixel(5, 5), Pixel{});
    EXPECT_EQ(image.GetPixel(1, 1), (Pixel{1, 2, 3, 4}));
    EXPECT_THROW(Image().EncodePng(), std::runtime_error);
}

}  // namespace
}  // namespace pw
