#include "gameplay_ui/thumb_picture.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

// Signed distance to a rounded box given by its corners (unit square, y down).
float RoundedBox(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Signed distance to a capsule between two points.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float radius) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - radius;
}

// How much of the thumb covers the point: 1 inside, 0 outside; the finger
// lines are thin gaps cut into the fist.
float Shape(float x, float y) {
    float cuff = RoundedBox(x, y, 0.08f, 0.44f, 0.27f, 0.92f, 0.05f);
    float fist = RoundedBox(x, y, 0.31f, 0.42f, 0.88f, 0.92f, 0.11f);
    float thumb = Capsule(x, y, 0.40f, 0.47f, 0.55f, 0.10f, 0.085f);
    float hand = std::min(fist, thumb);
    for (float line : {0.545f, 0.67f, 0.795f}) {
        float gap = RoundedBox(x, y, 0.55f, line - 0.012f, 0.95f, line + 0.012f, 0.012f);
        hand = std::max(hand, -gap);
    }
    return std::min(cuff, hand) < 0.0f ? 1.0f : 0.0f;
}

}  // namespace

Image DrawThumbPicture(int side, bool up) {
    side = std::max(side, 8);
    Image picture(side, side, Pixel{255, 255, 255, 0});
    constexpr int Samples = 4;  // per axis, for smooth edges
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            float covered = 0.0f;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    float x = (px + (sx + 0.5f) / Samples) / side;
                    float y = (py + (sy + 0.5f) / Samples) / side;
                    covered += Shape(x, up ? y : 1.0f - y);
                }
            }
            auto alpha = static_cast<unsigned char>(std::lround(covered / (Samples * Samples) * 255.0f));
            picture.SetPixel(px, py, Pixel{255, 255, 255, alpha});
        }
    }
    return picture;
}

}  // namespace pw
