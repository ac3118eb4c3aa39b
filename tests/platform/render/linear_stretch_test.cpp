/*
 * Compares the project's own bilinear stretching with SDL's, which serves as the reference. The
 * first test stretches separate parts and expects the same bytes as SDL gives for the whole
 * picture. The second changes a few source texels, stretches before and after, and checks that
 * StretchedFrom names a rectangle holding every pixel that changed. Both run over the same table
 * of sizes, with noise as the picture so that misplaced samples show up.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/linear_stretch.h"

namespace pw {
namespace {

struct Picture {
    int Width = 0, Height = 0;
    SDL_Surface* Surface = nullptr;

    Picture(int width, int height, std::uint32_t seed) : Width(width), Height(height) {
        Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width * 4; ++x) {
                // Repeatable noise from a linear congruential generator; the top byte is used as
                // it varies best. The nonzero increment makes seed 0 work too.
                seed = seed * 1664525u + 1013904223u;
                Row(y)[x] = static_cast<std::uint8_t>(seed >> 24);
            }
        }
    }
    ~Picture() { SDL_FreeSurface(Surface); }
    // The surface is owned through a plain pointer, so a copy would free it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    std::uint8_t* Row(int y) const {
        // Rows are found through the pitch, in bytes, because a surface may pad its rows beyond
        // width * 4.
        return static_cast<std::uint8_t*>(Surface->pixels) + y * Surface->pitch;
    }
    // SDL's own stretch of all of it.
    void StretchInto(const Picture& out) const {
        SDL_Rect from{0, 0, Width, Height}, to{0, 0, out.Width, out.Height};
        // ASSERT leaves only this function when it fails; the calling test carries on with the
        // failure recorded.
        ASSERT_EQ(SDL_SoftStretchLinear(Surface, &from, out.Surface, &to), 0);
    }
};

struct SizeCase {
    int srcWidth, srcHeight, dstWidth, dstHeight;
};

// Growing, shrinking, one of each, barely either, and two texels wide.
const SizeCase Sizes[] = {{78, 78, 520, 520},   {780, 780, 1561, 1560}, {54, 96, 1100, 1950},
                          {300, 200, 150, 455}, {32, 32, 33, 31},       {2, 5, 61, 7}};

TEST(LinearStretchTest, PartsComeOutAsSdlStretchesThePictureWhole) {
    EXPECT_TRUE(StretchMatchesSdl());
    for (const SizeCase& size : Sizes) {
        SCOPED_TRACE(testing::Message() << size.srcWidth << "x" << size.srcHeight << " to "
                                        << size.dstWidth << "x" << size.dstHeight);
        // The target also starts as noise, but the stretch overwrites all of it before anything is
        // compared.
        Picture picture(size.srcWidth, size.srcHeight, 7), sdl(size.dstWidth, size.dstHeight, 0);
        picture.StretchInto(sdl);
        // All of it, the corners and edges, and a part inside.
        const PixelRect parts[] = {{0, 0, size.dstWidth, size.dstHeight},
                                   {0, 0, 3, 2},
                                   {size.dstWidth - 3, size.dstHeight - 2, 3, 2},
                                   {size.dstWidth / 3, size.dstHeight / 4, size.dstWidth / 2, 3}};
        for (const PixelRect& part : parts) {
            // Holds just the part, with rows packed at part.Width * 4 bytes. Its row y therefore
            // matches row part.Y + y of the whole stretch, starting at byte part.X * 4.
            std::vector<std::uint8_t> mine(static_cast<std::size_t>(part.Width) * part.Height * 4);
            StretchLinearPart(picture.Row(0), static_cast<std::size_t>(picture.Surface->pitch),
                              size.srcWidth, size.srcHeight, size.dstWidth, size.dstHeight, part,
                              mine.data(), static_cast<std::size_t>(part.Width) * 4);
            // Differing bytes are counted and checked once per part, which avoids a separate
            // failure for each byte. The expected count is zero: rounding has to agree too, or a
            // part drawn later would show a seam.
            int differ = 0;
            for (int y = 0; y < part.Height; ++y) {
                for (int x = 0; x < part.Width * 4; ++x)
                    differ += mine[(static_cast<std::size_t>(y) * part.Width * 4) + x] !=
                              sdl.Row(part.Y + y)[part.X * 4 + x];
            }
            EXPECT_EQ(differ, 0) << "part at " << part.X << "," << part.Y;
        }
    }
}

TEST(LinearStretchTest, TexelsThatChangeReachOnlyThePixelsNamedForThem) {
    for (const SizeCase& size : Sizes) {
        SCOPED_TRACE(testing::Message() << size.srcWidth << "x" << size.srcHeight << " to "
                                        << size.dstWidth << "x" << size.dstHeight);
        // Inside, at the first texels and at the last.
        const PixelRect changes[] = {{size.srcWidth / 2, size.srcHeight / 3, 1, 2},
                                     {0, 0, 1, 1},
                                     {size.srcWidth - 1, size.srcHeight - 1, 1, 1}};
        for (const PixelRect& change : changes) {
            Picture picture(size.srcWidth, size.srcHeight, 3);
            Picture before(size.dstWidth, size.dstHeight, 0),
                after(size.dstWidth, size.dstHeight, 0);
            // The reference has to be taken before the texels are altered, since the same picture
            // is stretched both times.
            picture.StretchInto(before);
            for (int y = change.Y; y < change.Bottom(); ++y) {
                // XOR with a nonzero value changes every byte for certain, whatever the noise put
                // there.
                for (int x = change.X * 4; x < change.Right() * 4; ++x)
                    picture.Row(y)[x] = static_cast<std::uint8_t>(picture.Row(y)[x] ^ 0xA5);
            }
            picture.StretchInto(after);
            PixelRect reached =
                StretchedFrom(size.srcWidth, size.srcHeight, size.dstWidth, size.dstHeight, change);
            int outside = 0, inside = 0;
            for (int y = 0; y < size.dstHeight; ++y) {
                for (int x = 0; x < size.dstWidth; ++x) {
                    bool changed = std::memcmp(before.Row(y) + x * 4, after.Row(y) + x * 4, 4) != 0;
                    // The pixel is treated as a 1x1 rectangle; an empty intersection means it lies
                    // outside the named area.
                    bool named = !PixelRect{x, y, 1, 1}.Intersect(reached).Empty();
                    outside += changed && !named;
                    inside += changed && named;
                }
            }
            EXPECT_EQ(outside, 0) << "texel " << change.X << "," << change.Y;
            // Guards the check above: if the change had reached no pixel at all, zero pixels
            // outside would prove nothing.
            EXPECT_GT(inside, 0) << "texel " << change.X << "," << change.Y;
        }
    }
}

}  // namespace
}  // namespace pw
