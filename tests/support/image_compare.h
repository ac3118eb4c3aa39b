#pragma once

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

}  // namespace pw
