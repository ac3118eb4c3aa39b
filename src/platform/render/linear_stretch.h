#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/render/pixel_rect.h"

namespace pw {

// A picture stretched with smoothing pixel for pixel as SDL's software
// renderer stretches it, worked out over a part of the result only: a picture
// that changes in a few texels is stretched again where they land.

// Writes the pixels of `part` (within `dstWidth` x `dstHeight`) of the stretch
// of the `srcWidth` x `srcHeight` picture at `src` (4 bytes a texel, rows
// `srcPitch` bytes apart) to `dst`, whose first pixel is the part's top-left.
// Both sides of the picture at least 2 texels.
void StretchLinearPart(const std::uint8_t* src, std::size_t srcPitch, int srcWidth, int srcHeight,
                       int dstWidth, int dstHeight, PixelRect part, std::uint8_t* dst,
                       std::size_t dstPitch);

// The pixels of a `dstWidth` x `dstHeight` stretch that texels `texels` of a
// `srcWidth` x `srcHeight` picture reach.
PixelRect StretchedFrom(int srcWidth, int srcHeight, int dstWidth, int dstHeight, PixelRect texels);

// Whether this machine's SDL stretches as StretchLinearPart does (its SIMD
// paths round as their own); asked of SDL once.
bool StretchMatchesSdl();

}  // namespace pw
