/*
 * Moves the corners of an upright rectangle so that its scaled sides land on whole output pixels.
 * UprightRectangle first decides whether four vertices qualify, and SnapRectangleToPixels then
 * rounds the scaled sides and maps them back to design units through PixelAim.
 */
#include "platform/render/pixel_snap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace pw {

float PixelAim(float pixel) {
    return pixel >= 0.0f ? pixel + 0.5f : pixel - 0.5f;
}

std::optional<RectangleExtent> UprightRectangle(const SDL_Vertex* v, int count) {
    if (count != 4) return std::nullopt;
    RectangleExtent e{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
    for (int i = 1; i < 4; ++i) {
        e.X0 = std::min(e.X0, v[i].position.x);
        e.X1 = std::max(e.X1, v[i].position.x);
        e.Y0 = std::min(e.Y0, v[i].position.y);
        e.Y1 = std::max(e.Y1, v[i].position.y);
    }
    // Written as a negation so that a NaN extent fails as well as an empty one.
    if (!(e.X1 > e.X0 && e.Y1 > e.Y0)) return std::nullopt;
    for (int i = 0; i < 4; ++i) {
        bool onX = v[i].position.x == e.X0 || v[i].position.x == e.X1;
        bool onY = v[i].position.y == e.Y0 || v[i].position.y == e.Y1;
        if (!onX || !onY) return std::nullopt;
    }
    return e;
}

void SnapRectangleToPixels(SDL_Vertex* v, int count, float scale) {
    std::optional<RectangleExtent> e = UprightRectangle(v, count);
    if (!e || !(scale > 0.0f)) return;
    float left = std::round(e->X0 * scale), right = std::round(e->X1 * scale);
    float top = std::round(e->Y0 * scale), bottom = std::round(e->Y1 * scale);
    if (!(right > left && bottom > top)) return;
    // At scale 1.5, sides 1 and 3 round to 2 and 5: the start becomes 2.5 / 1.5 and the width 3.5
    // / 1.5, which truncate to pixel 2 and 3 pixels.
    float newX0 = PixelAim(left) / scale, newY0 = PixelAim(top) / scale;
    // Half a pixel past the last one, so the extent truncates to it.
    float newX1 = newX0 + (right - left + 0.5f) / scale;
    float newY1 = newY0 + (bottom - top + 0.5f) / scale;
    for (int i = 0; i < 4; ++i) {
        v[i].position.x = v[i].position.x == e->X0 ? newX0 : newX1;
        v[i].position.y = v[i].position.y == e->Y0 ? newY0 : newY1;
    }
}

}  // namespace pw
