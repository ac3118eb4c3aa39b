#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace pw {

// A picture the interface draws: a texture (or part of one) with optional
// borders for nine-slice stretching. Sizes are in pixels; one pixel is one
// canvas unit.
struct Sprite {
    std::string Key;                  // cache key: the asset path or a generator's name
    // None without a renderer. Sprites of the sprite cache get theirs at their
    // first draw (SpriteCache::TextureOf), so what is never shown costs no texture.
    mutable TextureHandle Texture;
    Vector2 Size;                     // pixels of the sprite
    Rect Uv{0.0f, 0.0f, 1.0f, 1.0f};  // normalized, v down
    // Nine-slice borders in pixels.
    float BorderLeft = 0.0f;
    float BorderBottom = 0.0f;
    float BorderRight = 0.0f;
    float BorderTop = 0.0f;
    // Everything between the corner cells is plain opaque white (generated
    // panels): nine-slicing can fill those parts instead of stretching them.
    bool SolidInterior = false;
    // Every pixel is opaque: drawn at full alpha it can replace what is below.
    bool Opaque = false;
    // Source pixels for baking variants (grayscale, gradients); file sprites
    // read their file again when asked, generated shapes are made again.
    std::shared_ptr<const Image> Pixels;
    std::string SourcePath;
    std::function<Image()> Remake;

    bool HasBorder() const {
        return BorderLeft > 0.0f || BorderBottom > 0.0f || BorderRight > 0.0f || BorderTop > 0.0f;
    }
};

}  // namespace pw
