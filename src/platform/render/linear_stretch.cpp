/*
 * Stretches a picture by blending neighbouring texels in integer arithmetic. Walk maps an output
 * pixel to a texel and a weight along one axis, counted from the start of the whole stretch, so a
 * part comes out as it would within the whole. StretchLinearPart uses one walk for columns and one
 * for rows, and StretchedFrom searches the same walks for the pixels that a change of texels
 * touches. StretchMatchesSdl runs the full stretch beside SDL's own on a noise picture and
 * compares the bytes.
 */
#include "platform/render/linear_stretch.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace pw {
namespace {

// Positions in 16.16 fixed point; the weights of two neighbours in 7 bits.
constexpr int Precision = 7;
constexpr int One = 1 << Precision;

// How `dst` pixels walk over `src` texels: the first pixel's centre, the step,
// and how many pixels at each end clamp to the edge texel.
struct Walk {
    int Start = 0, Step = 0, Before = 0, After = 0;
    int Dst = 0, Src = 0;

    Walk(int src, int dst) : Dst(dst), Src(src) {
        // For 2 texels over 4 pixels Step is 32768, half a texel, and Start is 16384 - 32768 =
        // -16384, which puts the pixels at -0.25, 0.25, 0.75 and 1.25.
        Step = static_cast<int>((static_cast<std::uint32_t>(src) << 16) /
                                static_cast<std::uint32_t>(dst));
        // Half a step, rounded, less half a texel.
        Start =
            static_cast<int>((static_cast<std::int64_t>(Step) * 0x8000 + 0x8000) >> 16) - 0x8000;
        int at = Start;
        // Positions never decrease, so clamped pixels lie together at the ends and two counts
        // describe them. In the example pixel 0 is negative and pixel 3 starts from texel 1, which
        // has no next texel: Before and After are both 1.
        for (int i = 0; i < dst; ++i, at += Step) {
            if (at < 0) {
                ++Before;
            } else if (static_cast<int>(static_cast<std::uint32_t>(at) >> 16) > src - 2) {
                ++After;
            }
        }
    }
    // The texel pixel `i` starts from and the weight of the one after it.
    void At(int i, int& texel, int& weight) const {
        if (i < Before) {
            texel = 0;
            weight = 0;
        } else if (i > Dst - 1 - After) {
            // Full weight on the following texel gives the last texel alone, while a read of texel
            // + 1 stays inside the row.
            texel = Src - 2;
            weight = One;
        } else {
            int at = Start + i * Step;
            // The whole part is the texel and the top 7 bits of the fraction are the weight:
            // position 0.25 gives texel 0 and weight 32 of 128.
            texel = static_cast<int>(static_cast<std::uint32_t>(at) >> 16);
            weight =
                static_cast<int>(static_cast<std::uint32_t>(at >> (16 - Precision)) & (One - 1));
        }
    }
};

}  // namespace

void StretchLinearPart(const std::uint8_t* src, std::size_t srcPitch, int srcWidth, int srcHeight,
                       int dstWidth, int dstHeight, PixelRect part, std::uint8_t* dst,
                       std::size_t dstPitch) {
    part = part.Intersect({0, 0, dstWidth, dstHeight});
    // Must come before the walks: a destination side of zero empties the part here, and Walk would
    // divide by it.
    if (part.Empty() || srcWidth < 2 || srcHeight < 2) return;
    Walk across(srcWidth, dstWidth), down(srcHeight, dstHeight);
    std::vector<int> texels(static_cast<std::size_t>(part.Width)),
        weights(static_cast<std::size_t>(part.Width));
    for (int j = 0; j < part.Width; ++j)
        across.At(part.X + j, texels[static_cast<std::size_t>(j)],
                  weights[static_cast<std::size_t>(j)]);
    for (int i = 0; i < part.Height; ++i) {
        int row = 0, below = 0;
        down.At(part.Y + i, row, below);
        // Rows clamped at either end take one row of texels, unweighted.
        bool clamped = part.Y + i < down.Before || part.Y + i > dstHeight - 1 - down.After;
        if (clamped) {
            // At the far end this equals the walk's own answer, row srcHeight - 2 with all the
            // weight below, without reading past the last row.
            row = part.Y + i < down.Before ? 0 : srcHeight - 1;
            below = 0;
        }
        const std::uint8_t* r0 = src + static_cast<std::size_t>(row) * srcPitch;
        const std::uint8_t* r1 = clamped ? r0 : r0 + srcPitch;
        std::uint8_t* out = dst + static_cast<std::size_t>(i) * dstPitch;
        for (int j = 0; j < part.Width; ++j) {
            int t = texels[static_cast<std::size_t>(j)], w = weights[static_cast<std::size_t>(j)];
            const std::uint8_t* a = r0 + t * 4;
            const std::uint8_t* b = r1 + t * 4;
            for (int k = 0; k < 4; ++k) {
                // Down first, kept at full precision, then across.
                int left = a[k] * (One - below) + b[k] * below;
                int right = a[k + 4] * (One - below) + b[k + 4] * below;
                // Each pair of weights sums to 128, so the sum is at most 255 * 16384 and the
                // shift by 14 returns it to a byte, cut off rather than rounded: 0 and 200 with w
                // = 32 and equal rows give 50.
                out[j * 4 + k] =
                    static_cast<std::uint8_t>((left * (One - w) + right * w) >> (2 * Precision));
            }
        }
    }
}

PixelRect StretchedFrom(int srcWidth, int srcHeight, int dstWidth, int dstHeight,
                        PixelRect texels) {
    if (srcWidth < 2 || srcHeight < 2 || dstWidth <= 0 || dstHeight <= 0) return {};
    // The pixels whose two texels meet [first, last].
    auto reach = [](const Walk& walk, int first, int last, int& from, int& to) {
        // An inverted range: if no pixel matches, it stays so and the caller returns an empty
        // rectangle.
        from = walk.Dst;
        to = -1;
        for (int i = 0; i < walk.Dst; ++i) {
            int texel = 0, weight = 0;
            walk.At(i, texel, weight);
            if (i < walk.Before) texel = -1;             // the edge texel alone
            if (i > walk.Dst - 1 - walk.After) ++texel;  // the other edge alone
            // The texels the pixel reads, with -1 narrowed to texel 0 and Src - 1 to itself. With
            // 2 texels over 4 pixels, texel 0 reaches pixels 0 to 2.
            int lo = std::max(texel, 0), hi = std::min(texel + 1, walk.Src - 1);
            if (hi < first || lo > last) continue;
            from = std::min(from, i);
            to = std::max(to, i);
        }
    };
    texels = texels.Intersect({0, 0, srcWidth, srcHeight});
    if (texels.Empty()) return {};
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    reach(Walk(srcWidth, dstWidth), texels.X, texels.Right() - 1, x0, x1);
    reach(Walk(srcHeight, dstHeight), texels.Y, texels.Bottom() - 1, y0, y1);
    // A shrinking stretch can skip texels: 8 over 2 pixels read only 1, 2, 5 and 6, so a change to
    // texel 0 reaches nothing.
    if (x1 < x0 || y1 < y0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool StretchMatchesSdl() {
    static const bool matches = [] {
        // Sizes that clamp at both ends, grow one way and shrink the other.
        constexpr int SrcW = 37, SrcH = 23, DstW = 101, DstH = 17;
        SDL_Surface* src =
            SDL_CreateRGBSurfaceWithFormat(0, SrcW, SrcH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* dst =
            SDL_CreateRGBSurfaceWithFormat(0, DstW, DstH, 32, SDL_PIXELFORMAT_ARGB8888);
        bool same = false;
        if (src != nullptr && dst != nullptr) {
            std::uint32_t seed = 12345;
            for (int y = 0; y < SrcH; ++y) {
                auto* row = static_cast<std::uint8_t*>(src->pixels) + y * src->pitch;
                for (int x = 0; x < SrcW * 4; ++x) {
                    // The fixed seed and wrapping unsigned arithmetic give the same noise on every
                    // run.
                    seed = seed * 1664525u + 1013904223u;
                    row[x] = static_cast<std::uint8_t>(seed >> 24);
                }
            }
            SDL_Rect from{0, 0, SrcW, SrcH}, to{0, 0, DstW, DstH};
            std::vector<std::uint8_t> mine(static_cast<std::size_t>(DstW) * DstH * 4);
            StretchLinearPart(static_cast<const std::uint8_t*>(src->pixels),
                              static_cast<std::size_t>(src->pitch), SrcW, SrcH, DstW, DstH,
                              {0, 0, DstW, DstH}, mine.data(), static_cast<std::size_t>(DstW) * 4);
            if (SDL_SoftStretchLinear(src, &from, dst, &to) == 0) {
                same = true;
                // Compared row by row because SDL may pad its rows, while `mine` is packed. A
                // failed surface or stretch leaves the answer false.
                for (int y = 0; y < DstH && same; ++y) {
                    same =
                        std::equal(mine.begin() + y * DstW * 4, mine.begin() + (y + 1) * DstW * 4,
                                   static_cast<const std::uint8_t*>(dst->pixels) + y * dst->pitch);
                }
            }
        }
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
        return same;
    }();
    return matches;
}

}  // namespace pw
