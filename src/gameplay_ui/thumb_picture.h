#pragma once

#include "platform/render/image.h"

namespace pw {

// A white thumb, up (like) or down (dislike), drawn in code on a transparent
// square of `side` pixels: a cuff, a fist with its finger lines and the thumb.
Image DrawThumbPicture(int side, bool up);

}  // namespace pw
