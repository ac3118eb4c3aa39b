#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/image.h"
#include "platform/ui/sprite.h"

namespace pw {

class Renderer;

// Sprites loaded by asset-relative path ("images/icons/coin.png") or made by
// code (rounded panels, soft shadows, circles), each made once per renderer.
// Derived textures (grayscale copies, gradient fills baked at a size) are
// cached too and dropped when they go unused for a while.
class SpriteCache {
public:
    // Null (after one warning per path) when the file cannot be read.
    static std::shared_ptr<const Sprite> Load(const std::string& assetPath);
    static std::shared_ptr<const Sprite> White();
    // A nine-slice panel with round corners of `radius` pixels.
    static std::shared_ptr<const Sprite> RoundedRect(int radius);
    static std::shared_ptr<const Sprite> Circle(int diameter);
    // A nine-slice blurred rounded rectangle: draw it `blur` pixels larger
    // than the panel on every side.
    static std::shared_ptr<const Sprite> SoftShadow(int radius, int blur);
    // A round dot that fades out towards its edge (particles, glows).
    static std::shared_ptr<const Sprite> SoftDot(int diameter);
    // A picture drawn by code, made once per key (the key names what `draw` draws).
    static std::shared_ptr<const Sprite> Drawn(const std::string& key,
                                               const std::function<Image()>& draw);
    // The sprite with its colours turned to luminance.
    static std::shared_ptr<const Sprite> Grayscale(const Sprite& sprite);

    // A rounded rectangle `width` x `height` of `colour`, its edge `blur`
    // pixels inside the image and faded over twice that (no blur: a sharp,
    // anti-aliased edge).
    static Image ShapeImage(int width, int height, float radius, float blur,
                            Color colour = Color::White());

    // A texture made by `make` the first time `key` is asked for and kept while
    // it is asked for at least once every few hundred frames.
    static TextureHandle Baked(const std::string& key, const std::function<Image()>& make);

    // The texture to draw `sprite` with, made from its pixels at the first ask
    // for the sprites made here; invalid when there is nothing to draw.
    static TextureHandle TextureOf(const Sprite& sprite);

    // The sprite's pixels (decoded again for file sprites); empty on failure.
    static std::shared_ptr<const Image> PixelsOf(const Sprite& sprite);

    // Called once per rendered frame: ages the baked textures.
    static void EndFrame();
    // Destroys every texture (renderer change, shutdown).
    static void Clear();

    static constexpr std::uint64_t BakedKeepFrames = 300;

private:
    // A sprite that keeps `image` (its texture is made at its first draw).
    static std::shared_ptr<const Sprite> FromImage(const std::string& key, Image image,
                                                   float border);
    // A square sprite of `side` pixels whose pixels are made when first needed
    // (read from the baked pictures, else drawn by `make`); it keeps none of them.
    static std::shared_ptr<Sprite> Generated(const std::string& key, int side, float border,
                                             std::function<Image()> make);
};

}  // namespace pw
