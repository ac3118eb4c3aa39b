#pragma once

#include <vector>

namespace pw {

// The centre of one brush stamp, in the pixels of whatever it is drawn into.
struct BrushStamp {
    float X = 0.0f;
    float Y = 0.0f;

    friend bool operator==(const BrushStamp&, const BrushStamp&) = default;
};

// Stamps spaced along a stroke segment: n = trunc(distance) / step (integer
// division) stamps at start + (end - start) / n * k for k = 0 .. n-1. A segment
// shorter than one step gives none; the end itself is the next segment's start.
// `step` is the mask quality divisor (1, 2 or 4) in the units of the points.
std::vector<BrushStamp> StampsAlongSegment(BrushStamp start, BrushStamp end, int step);

// The side of a mask for a picture side and a quality divisor, whole pixels.
int MaskSide(float pictureSide, int qualityDivisor);

}  // namespace pw
