/*
 * Draws gradients, rounded rectangles and soft shadows pixel by pixel into a new Image. The
 * gradients blend two colours once per row or column, while the rounded shapes turn one signed
 * distance, sampled at pixel centres, into an alpha factor. No state is kept between calls.
 */
#include "platform/render/shape_images.h"

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

std::uint8_t ToByte(float c) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

Pixel ToPixel(Color c, float alphaScale = 1.0f) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alphaScale)};
}

// Signed distance from a pixel centre to the edge of a rounded rectangle that
// fills [inset, size - inset] on both axes; negative inside.
float RoundedDistance(float px, float py, float width, float height, float inset, float radius) {
    float halfW = width * 0.5f - inset, halfH = height * 0.5f - inset;
    // The inner max keeps the upper bound at zero or more when the inset exceeds half the size,
    // since std::clamp needs ordered bounds. An oversized radius shrinks to the shorter half side.
    radius = std::clamp(radius, 0.0f, std::max(0.0f, std::min(halfW, halfH)));
    float qx = std::fabs(px - width * 0.5f) - (halfW - radius);
    float qy = std::fabs(py - height * 0.5f) - (halfH - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

}  // namespace

Image ShapeImages::VerticalGradient(int width, int height, Color top, Color bottom) {
    Image image(width, height);
    for (int y = 0; y < image.Height(); ++y) {
        // A single row would make the divisor zero, so t is fixed at 0.
        float t = image.Height() > 1 ? static_cast<float>(y) / (image.Height() - 1) : 0.0f;
        Pixel p = ToPixel(Color::Lerp(top, bottom, t));
        for (int x = 0; x < image.Width(); ++x)
            image.SetPixel(x, y, p);
    }
    return image;
}

Image ShapeImages::HorizontalGradient(int width, int height, Color left, Color right) {
    Image image(width, height);
    for (int x = 0; x < image.Width(); ++x) {
        float t = image.Width() > 1 ? static_cast<float>(x) / (image.Width() - 1) : 0.0f;
        Pixel p = ToPixel(Color::Lerp(left, right, t));
        for (int y = 0; y < image.Height(); ++y)
            image.SetPixel(x, y, p);
    }
    return image;
}

Image ShapeImages::RoundedRect(int width, int height, float radius, Color fill) {
    Image image(width, height);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            float d = RoundedDistance(x + 0.5f, y + 0.5f, static_cast<float>(width),
                                      static_cast<float>(height), 0.0f, radius);
            // Pixels within half a pixel of the edge get partial alpha: in a 10x10 image with
            // radius 2, the corner pixel has d of about 0.12 and coverage 0.38.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0.0f) image.SetPixel(x, y, ToPixel(fill, coverage));
        }
    }
    return image;
}

Image ShapeImages::SoftShadow(int width, int height, float radius, float blur, Color color) {
    Image image(width, height);
    // Keeps the division by blur below defined when the caller passes zero.
    blur = std::max(blur, 0.5f);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            float d = RoundedDistance(x + 0.5f, y + 0.5f, static_cast<float>(width),
                                      static_cast<float>(height), blur, radius);
            float t = std::clamp(1.0f - d / blur, 0.0f, 1.0f);
            // Smoothstep: full strength up to the inset edge and zero at blur pixels beyond it. A
            // quarter of the way out, t is 0.75 and strength about 0.84.
            float strength = t * t * (3.0f - 2.0f * t);
            if (strength > 0.0f) image.SetPixel(x, y, ToPixel(color, strength));
        }
    }
    return image;
}

}  // namespace pw
