#pragma once

#include <optional>
#include <string>

#include "platform/render/image.h"

namespace pw {

// Two renderings of one screen match when few pixels differ by more than a
// little in any colour channel: anti-aliased edges and text may move by a
// shade between drivers, a misplaced or missing element may not.
struct ImageTolerance {
    int Channel = 40;                 // the largest difference that still counts as equal
    double MaxDifferingShare = 0.01;  // the share of pixels allowed to differ beyond that
};

// The share of pixels whose colour differs by more than `channelTolerance`
// (1 when the sizes differ or an image is empty).
double DifferingShare(const Image& a, const Image& b, int channelTolerance);

// Half the width and height, each pixel the mean of the four it covers (an odd
// last row or column is dropped): a quarter of the bytes for a stored picture.
Image Halved(const Image& image);

// The pixels that differ beyond the tolerance in red over a faded copy of `a`,
// to show where two renderings part.
Image DifferenceMap(const Image& a, const Image& b, int channelTolerance);

bool WritePng(const Image& image, const std::string& path);
// The picture of a PNG file; nothing when it is missing or damaged.
std::optional<Image> ReadPng(const std::string& path);

}  // namespace pw
