#include "platform/render/pixel_snap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace pw {

float PixelAim(float pixel) {
    return pixel >= 0.0f ? pixel + 0.5f : pixel - 0.5f;
}

void SnapRectangleToPixels(SDL_Vertex* v, int count, float scale) {
    if (count != 4 || !(scale > 0.0f)) return;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    for (int i = 0; i < 4; ++i) {
        bool onX = v[i].position.x == x0 || v[i].position.x == x1;
        bool onY = v[i].position.y == y0 || v[i].position.y == y1;
        if (!onX || !onY) return;  // not upright
    }
    float left = std::round(x0 * scale), right = std::round(x1 * scale);
    float top = std::round(y0 * scale), bottom = std::round(y1 * scale);
    if (!(right > left && bottom > top)) return;
    float newX0 = PixelAim(left) / scale, newY0 = PixelAim(top) / scale;
    // Half a pixel past the last one, so the extent truncates to it.
    float newX1 = newX0 + (right - left + 0.5f) / scale;
    float newY1 = newY0 + (bottom - top + 0.5f) / scale;
    for (int i = 0; i < 4; ++i) {
        v[i].position.x = v[i].position.x == x0 ? newX0 : newX1;
        v[i].position.y = v[i].position.y == y0 ? newY0 : newY1;
    }
}

}  // namespace pw
