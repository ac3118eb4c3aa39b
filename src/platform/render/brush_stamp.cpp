/*
 * Works out evenly spaced stamp centres for a stroke segment and whole-pixel mask sides, raising
 * either divisor to at least 1.
 */
#include "platform/render/brush_stamp.h"

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

constexpr float MaxSegmentLength = 1 << 16;

}  // namespace

std::vector<BrushStamp> StampsAlongSegment(BrushStamp start, BrushStamp end, int step) {
    step = std::max(1, step);
    float dx = end.X - start.X, dy = end.Y - start.Y;
    std::vector<BrushStamp> stamps;
    float length = std::sqrt(dx * dx + dy * dy);
    // No real stroke is this long; a garbage position must not allocate without bound.
    if (!std::isfinite(length) || length > MaxSegmentLength) return stamps;
    // The length loses its fraction before the integer division: 10.9 with step 4 gives 10 / 4 = 2
    // stamps, at 0 and 5.45 along the segment.
    long long n = static_cast<long long>(length) / step;
    if (n <= 0) return stamps;
    stamps.reserve(static_cast<std::size_t>(n));
    float sx = dx / static_cast<float>(n), sy = dy / static_cast<float>(n);
    for (long long k = 0; k < n; ++k) {
        stamps.push_back(
            {start.X + sx * static_cast<float>(k), start.Y + sy * static_cast<float>(k)});
    }
    return stamps;
}

int MaskSide(float pictureSide, int qualityDivisor) {
    // Written as a negation so that NaN also gives 0.
    if (!(pictureSide > 0.0f)) return 0;
    return static_cast<int>(pictureSide / static_cast<float>(std::max(1, qualityDivisor)));
}

}  // namespace pw
