/*
 * Makes brush strength grids, from a computed disc or a picture's alpha, and reads them back
 * between pixels. Both factories give their result a new version; a copy keeps the version of its
 * source, as it has the same shape.
 */
#include "platform/render/brush.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/render/image.h"

namespace pw {
namespace {

// The first number is 1, leaving 0 to default-built brushes; the atomic keeps numbers distinct
// across threads.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

Brush Brush::SoftRound(int diameter, float hardness, float strength) {
    Brush brush;
    diameter = std::max(1, diameter);
    hardness = std::clamp(hardness, 0.0f, 1.0f);
    strength = std::clamp(strength, 0.0f, 1.0f);
    brush._width = brush._height = diameter;
    brush._strength.resize(static_cast<std::size_t>(diameter) * diameter);
    float radius = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            // Measures from the pixel's centre: with diameter 4 a corner pixel is 1.5 off on both
            // axes, so r is about 1.06 and it stays at 0.
            float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
            float r = std::sqrt(dx * dx + dy * dy) / radius;
            float s = 0.0f;
            if (r <= hardness) {
                s = 1.0f;
            } else if (r < 1.0f) {
                // Hardness is below 1 here, since r lies between the two, so this never divides by
                // zero. Halfway across the rim t is 0.5 and so is s.
                float t = (r - hardness) / (1.0f - hardness);
                s = 1.0f - t * t * (3.0f - 2.0f * t);
            }
            brush._strength[static_cast<std::size_t>(y) * diameter + x] =
                static_cast<std::uint8_t>(std::lround(s * strength * 255.0f));
        }
    }
    brush._version = NextVersion();
    return brush;
}

Brush Brush::FromImage(const Image& shape) {
    Brush brush;
    brush._width = shape.Width();
    brush._height = shape.Height();
    brush._strength.resize(static_cast<std::size_t>(brush._width) * brush._height);
    const std::uint8_t* pixels = shape.Data();
    for (std::size_t i = 0; i < brush._strength.size(); ++i)
        brush._strength[i] = pixels[i * 4 + 3];
    brush._version = NextVersion();
    return brush;
}

float Brush::Sample(float x, float y) const {
    if (Empty()) return 0.0f;
    // Positions outside take the strength of the nearest edge pixel, not 0.
    x = std::clamp(x, 0.0f, static_cast<float>(_width - 1));
    y = std::clamp(y, 0.0f, static_cast<float>(_height - 1));
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    // On the last column or row the neighbour is the pixel itself, which keeps the reads inside
    // the grid.
    int x1 = std::min(x0 + 1, _width - 1), y1 = std::min(y0 + 1, _height - 1);
    float fx = x - x0, fy = y - y0;
    float top = At(x0, y0) + (At(x1, y0) - At(x0, y0)) * fx;
    float bottom = At(x0, y1) + (At(x1, y1) - At(x0, y1)) * fx;
    return top + (bottom - top) * fy;
}

}  // namespace pw
