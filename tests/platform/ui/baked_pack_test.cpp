/*
 * Checks that pictures and numbers packed into one byte block come back unchanged, and that damage
 * to the block is noticed. Contents() builds the sample that Encode turns into bytes, and the
 * tests then read it through Parse, from memory, or through Open, from a file. The later tests
 * hand a pack to BakedStore, where SpriteCache::Drawn and BakedStore::Number look before doing the
 * work themselves. The damage tests count on the last listed picture also ending the encoded
 * bytes. Store and cache are shared by the whole process, so their fixture empties both after each
 * test.
 */
#include "platform/ui/baked_pack.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/file_utils.h"
#include "platform/ui/baked_store.h"
#include "platform/ui/sprite_cache.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

// The standard fixes the output of std::mt19937, so one seed gives the same picture on each run
// and platform. The cast keeps the low eight bits of each number.
Image Noise(int width, int height, unsigned seed) {
    Image image(width, height);
    std::mt19937 random(seed);
    for (std::uint8_t& byte : image.Bytes()) byte = static_cast<std::uint8_t>(random());
    return image;
}

// Runs of one, two, three and more pixels side by side, the coder's edge cases.
Image Runs() {
    // The run lengths add up to the width, 1 + 2 + 3 + 1 + 4 = 11, so row 0 is fully overwritten.
    // Row 1 keeps the fill colour and forms one run of 11.
    Image image(11, 2, Pixel{9, 9, 9, 9});
    const int lengths[] = {1, 2, 3, 1, 4};
    int x = 0;
    std::uint8_t shade = 0;
    for (int length : lengths) {
        for (int i = 0; i < length; ++i, ++x) image.SetPixel(x, 0, Pixel{shade, 1, 2, 255});
        // Neighbouring runs must differ or they would merge into one. The reds are 0, 50, 100, 150
        // and 200, all within a byte.
        shade = static_cast<std::uint8_t>(shade + 50);
    }
    return image;
}

// "#runs" has to stay the last picture: tests flip a byte near the end of the encoded pack and
// expect that picture, and not "#dot", to fail.
BakedPack::Contents Contents() {
    BakedPack::Contents contents;
    // "#flat" has alpha 0 but white colour channels, so a coder that dropped the colour of
    // transparent pixels would be caught.
    contents.Pictures = {{"#dot", Image(1, 1, Pixel{1, 2, 3, 4})},
                         {"#flat", Image(64, 3, Pixel{255, 255, 255, 0})},
                         {"#noise", Noise(17, 5, 7)},
                         {"#runs", Runs()}};
    contents.Numbers = {{"#fit:a", 57}, {"#fit:b", -3}};
    return contents;
}

BakedPack::Contents PicturesOnly(std::vector<std::pair<std::string, Image>> pictures) {
    BakedPack::Contents contents;
    contents.Pictures = std::move(pictures);
    return contents;
}

// The sizes are compared first because this form of std::equal reads as many bytes from b as a
// holds.
bool SamePixels(const Image& a, const Image& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bytes().begin(), a.Bytes().end(), b.Bytes().begin());
}

TEST(BakedPackTest, GivesBackEverythingAsItWasBaked) {
    BakedPack::Contents contents = Contents();
    BakedPack pack = BakedPack::Parse(BakedPack::Encode(contents));
    EXPECT_EQ(pack.PictureKeys(), (std::vector<std::string>{"#dot", "#flat", "#noise", "#runs"}));
    for (const auto& [key, image] : contents.Pictures) {
        std::optional<Image> found = pack.FindPicture(key);
        ASSERT_TRUE(found.has_value()) << key;
        EXPECT_TRUE(SamePixels(*found, image)) << key;
    }
    EXPECT_EQ(pack.FindNumber("#fit:a"), 57);
    EXPECT_EQ(pack.FindNumber("#fit:b"), -3);
    EXPECT_FALSE(pack.FindPicture("#missing").has_value());
    // Pictures and numbers are looked up separately: "#dot" exists, but only as a picture.
    EXPECT_FALSE(pack.FindNumber("#dot").has_value());
}

TEST(BakedPackTest, RefusesDamagedOrForeignBytes) {
    const std::vector<std::uint8_t> good = BakedPack::Encode(Contents());
    struct Case {
        const char* Name;
        std::function<void(std::vector<std::uint8_t>&)> Damage;
        bool IndexSurvives;  // only the pixels are hurt: the pack opens, the picture fails
    };
    // The offsets need a pack longer than 40 bytes, otherwise resize(40) would not cut it. XOR
    // with a nonzero value is sure to change a byte. A cut tail already fails in Parse, while a
    // flipped byte there leaves the length right and shows only when that picture is read.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, false},
        {"not a pack", [](auto& b) { b[0] = 0x89; }, false},
        {"an older format version", [](auto& b) { b[8] = 1; }, false},
        {"cut inside the index", [](auto& b) { b.resize(40); }, false},
        {"a flipped index byte", [](auto& b) { b[40] ^= 0x10; }, false},
        {"cut inside the pixels", [](auto& b) { b.resize(b.size() - 5); }, false},
        {"a flipped pixel byte", [](auto& b) { b[b.size() - 3] ^= 0x55; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a fresh copy, so damage does not add up.
        std::vector<std::uint8_t> bytes = good;
        c.Damage(bytes);
        if (!c.IndexSurvives) {
            EXPECT_THROW(BakedPack::Parse(bytes), std::runtime_error);
            continue;
        }
        BakedPack pack = BakedPack::Parse(bytes);
        EXPECT_THROW(pack.FindPicture("#runs"), std::runtime_error);
        EXPECT_TRUE(pack.FindPicture("#dot").has_value());
    }
}

TEST(BakedPackTest, OpensAFileOrWarnsOnceAndGivesNone) {
    TempDir dir;
    LogCapture log;
    // A file that does not exist gives null without a warning, unlike one that is there but
    // unreadable.
    EXPECT_EQ(BakedPack::Open(dir.File("none.pack")), nullptr);
    EXPECT_TRUE(log.Warnings().empty());

    std::vector<std::uint8_t> bytes = BakedPack::Encode(Contents());
    FileUtils::WriteFileAtomically(dir.File("good.pack"), bytes);
    auto pack = BakedPack::Open(dir.File("good.pack"));
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->PictureKeys().size(), 4u);
    // Read from the file picture by picture, as they were baked.
    for (const auto& [key, image] : Contents().Pictures) {
        std::optional<Image> found = pack->FindPicture(key);
        ASSERT_TRUE(found.has_value()) << key;
        EXPECT_TRUE(SamePixels(*found, image)) << key;
    }
    EXPECT_EQ(pack->FindNumber("#fit:a"), 57);

    // A copy is hurt here because the intact bytes are still needed for the cut file below.
    std::vector<std::uint8_t> hurt = bytes;
    hurt[hurt.size() - 3] ^= 0x55;  // inside the last picture
    FileUtils::WriteFileAtomically(dir.File("hurt.pack"), hurt);
    auto hurtPack = BakedPack::Open(dir.File("hurt.pack"));
    ASSERT_NE(hurtPack, nullptr);
    EXPECT_THROW(hurtPack->FindPicture("#runs"), std::runtime_error);

    bytes.resize(bytes.size() / 2);
    FileUtils::WriteFileAtomically(dir.File("cut.pack"), bytes);
    EXPECT_EQ(BakedPack::Open(dir.File("cut.pack")), nullptr);
    // The one warning comes from the cut file. The missing file logged nothing, and the hurt
    // picture threw to its caller instead.
    EXPECT_EQ(log.CountWarnings("Could not read the baked pictures"), 1);
}

class BakedStoreTest : public ::testing::Test {
protected:
    void TearDown() override {
        BakedStore::Use(nullptr);
        SpriteCache::Clear();
    }

    // Parse throws on a damaged index, so only packs whose index is sound can be made here.
    static std::shared_ptr<const BakedPack> PackOf(std::vector<std::uint8_t> bytes) {
        return std::make_shared<const BakedPack>(BakedPack::Parse(std::move(bytes)));
    }
};

TEST_F(BakedStoreTest, TakesBakedPixelsInsteadOfDrawingThem) {
    Image baked = Noise(6, 4, 3);
    // The cache looks up Drawn("badge") under the key "#drawn:badge".
    BakedStore::Use(PackOf(BakedPack::Encode(PicturesOnly({{"#drawn:badge", baked}}))));
    int drawn = 0;
    auto draw = [&drawn] {
        ++drawn;
        return Image(2, 2, Pixel{0, 0, 0, 255});
    };
    auto sprite = SpriteCache::Drawn("badge", draw);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->Pixels, nullptr);
    EXPECT_TRUE(SamePixels(*sprite->Pixels, baked));
    EXPECT_EQ(drawn, 0);
    // A picture the pack does not hold is drawn as always.
    EXPECT_TRUE(SamePixels(*SpriteCache::Drawn("other", draw)->Pixels, draw()));
    // One call came from the cache and one from the comparison above, which calls draw() itself
    // for the expected picture.
    EXPECT_EQ(drawn, 2);
}

TEST_F(BakedStoreTest, ADamagedPictureWarnsOnceAndEverythingIsDrawnAgain) {
    BakedPack::Contents contents =
        PicturesOnly({{"#drawn:first", Noise(5, 5, 1)}, {"#drawn:second", Noise(5, 5, 2)}});
    contents.Numbers = {{"#fit:x", 40}};
    std::vector<std::uint8_t> bytes = BakedPack::Encode(contents);
    bytes[bytes.size() - 2] ^= 0x40;  // inside the last picture's pixels
    BakedStore::Use(PackOf(std::move(bytes)));
    LogCapture log;
    // While the pack is in use its 40 wins over the 12 that the callback would work out.
    EXPECT_EQ(BakedStore::Number("#fit:x", [] { return 12; }), 40);
    Image own(3, 3, Pixel{7, 7, 7, 7});
    auto draw = [&own] { return own; };
    // "second" must be asked for before "first". Reading it is what drops the pack; asked for
    // earlier, "first" would still have come from the pack as 5x5 noise.
    EXPECT_TRUE(SamePixels(*SpriteCache::Drawn("second", draw)->Pixels, own));
    // The pack is dropped: even its sound answers are worked out again now.
    EXPECT_TRUE(SamePixels(*SpriteCache::Drawn("first", draw)->Pixels, own));
    EXPECT_EQ(BakedStore::Number("#fit:x", [] { return 12; }), 12);
    EXPECT_EQ(log.CountWarnings("Could not read the baked pictures"), 1);
}

}  // namespace
}  // namespace pw
