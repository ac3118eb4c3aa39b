#include "gameplay_ui/background_vfx_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/render/image.h"
#include "platform/ui/sprite_cache.h"

namespace pw {

namespace {

constexpr int ShapeSize = 64;

std::uint8_t Alpha(float a) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
}

// A white image whose alpha is `coverage` at each pixel centre (x, y in 0..1,
// y down).
Image Paint(const std::function<float(float, float)>& coverage) {
    Image image(ShapeSize, ShapeSize, Pixel{255, 255, 255, 0});
    for (int y = 0; y < ShapeSize; ++y) {
        for (int x = 0; x < ShapeSize; ++x) {
            float u = (x + 0.5f) / ShapeSize;
            float v = (y + 0.5f) / ShapeSize;
            image.SetPixel(x, y, Pixel{255, 255, 255, Alpha(coverage(u, v))});
        }
    }
    return image;
}

// Antialiased edge over about one pixel of a signed distance in 0..1 units.
float Edge(float signedDistance) {
    return std::clamp(0.5f - signedDistance * ShapeSize, 0.0f, 1.0f);
}

// The shapes are white, so the cache's luminance copy is the shape itself; it
// is made once per renderer and kept for the renderer's life.
std::shared_ptr<const Sprite> Cached(const std::string& key,
                                     const std::function<float(float, float)>& coverage) {
    Sprite source;
    source.Key = key;
    source.Size = {static_cast<float>(ShapeSize), static_cast<float>(ShapeSize)};
    source.Pixels = std::make_shared<const Image>(Paint(coverage));
    return SpriteCache::Grayscale(source);
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by, float& t) {
    float dx = bx - ax, dy = by - ay;
    t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    float cx = ax + dx * t - px, cy = ay + dy * t - py;
    return std::sqrt(cx * cx + cy * cy);
}

}  // namespace

std::shared_ptr<const Sprite> BackgroundVfxShapes::Leaf() {
    return Cached("#vfx-leaf", [](float u, float v) {
        // A lens along the diagonal with a faint central vein.
        float x = (u - 0.5f + v - 0.5f) * 0.7071f;
        float y = (u - 0.5f - (v - 0.5f)) * 0.7071f;
        float halfLength = 0.42f;
        float width = 0.17f * (1.0f - (x * x) / (halfLength * halfLength));
        float body = Edge(std::fabs(y) - std::max(width, 0.0f));
        float vein = std::fabs(y) < 0.012f && std::fabs(x) < halfLength * 0.8f ? 0.35f : 0.0f;
        return body * (1.0f - vein);
    });
}

std::shared_ptr<const Sprite> BackgroundVfxShapes::RainStreak() {
    return Cached("#vfx-rain", [](float u, float v) {
        float along = std::clamp((v - 0.05f) / 0.9f, 0.0f, 1.0f);
        float fade = along * (1.0f - along) * 4.0f;
        return Edge(std::fabs(u - 0.5f) - 0.025f) * fade * (v > 0.05f && v < 0.95f ? 1.0f : 0.0f);
    });
}

std::shared_ptr<const Sprite> BackgroundVfxShapes::ShootingStar() {
    return Cached("#vfx-shooting-star", [](float u, float v) {
        float t = 0.0f;
        // Head at the bottom left, tail to the top right.
        float d = SegmentDistance(u, v, 0.12f, 0.88f, 0.92f, 0.08f, t);
        float width = 0.035f * (1.0f - t) + 0.004f;
        float tail = Edge(d - width) * (1.0f - t);
        float hx = u - 0.12f, hy = v - 0.88f;
        float head = std::clamp(1.0f - std::sqrt(hx * hx + hy * hy) / 0.09f, 0.0f, 1.0f);
        return std::max(tail, head);
    });
}

std::shared_ptr<const Sprite> BackgroundVfxShapes::Sparkle() {
    return Cached("#vfx-sparkle", [](float u, float v) {
        float x = std::fabs(u - 0.5f), y = std::fabs(v - 0.5f);
        // A four-pointed star: the two thin diamonds of its rays and a glow.
        float rays = std::max(Edge(x * 9.0f + y - 0.46f), Edge(y * 9.0f + x - 0.46f));
        float r = std::sqrt(x * x + y * y);
        float glow = std::clamp(1.0f - r / 0.22f, 0.0f, 1.0f);
        return std::max(rays, glow * glow);
    });
}

std::shared_ptr<const Sprite> BackgroundVfxShapes::Heart() {
    return Cached("#vfx-heart", [](float u, float v) {
        // The classic implicit heart curve, y up.
        float x = (u - 0.5f) * 2.6f;
        float y = (0.55f - v) * 2.6f;
        float a = x * x + y * y - 1.0f;
        float f = a * a * a - x * x * y * y * y;
        return f <= 0.0f ? 1.0f : std::clamp(1.0f - f * 40.0f, 0.0f, 1.0f);
    });
}

std::shared_ptr<const Sprite> BackgroundVfxShapes::Glow() {
    return Cached("#vfx-glow", [](float u, float v) {
        float x = u - 0.5f, y = v - 0.5f;
        float r = std::sqrt(x * x + y * y) / 0.5f;
        float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        return a * a * (3.0f - 2.0f * a);
    });
}

}  // namespace pw
