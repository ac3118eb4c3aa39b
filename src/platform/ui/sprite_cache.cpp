/*
 * Makes, stores and hands out sprites and their textures from one state shared by the whole
 * process. Generated sprites start as a recipe: PixelsOf runs it and TextureOf uploads the result
 * at the first draw, while Load uploads file sprites at once if there is a renderer. Baked
 * textures sit in a map of their own, stamped with a frame counter that EndFrame advances to
 * expire unused ones. The state has no lock, so calls must not overlap between threads.
 */
#include "platform/ui/sprite_cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

#include "platform/render/renderer.h"
#include "platform/render/sdl_image_loader.h"
#include "platform/services/common_logger.h"
#include "platform/services/paths.h"
#include "platform/ui/baked_store.h"
#include "platform/ui/ui_system.h"

namespace pw {

namespace {

struct BakedEntry {
    TextureHandle Texture;
    std::uint64_t LastUsed = 0;
};

// Failed holds asset paths whose loading threw, and Untextured the keys of sprites whose upload
// gave nothing; both stop repeated attempts until Clear. Frame keeps counting across Clear.
struct CacheState {
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> Sprites;
    std::map<std::string, BakedEntry, std::less<>> Baked;
    std::set<std::string, std::less<>> Failed;
    std::set<std::string, std::less<>> Untextured;
    std::uint64_t Frame = 0;
};

CacheState& State() {
    // Built at the first call, so code that runs during static initialization can use the cache
    // too.
    static CacheState state;
    return state;
}

std::uint8_t ToByte(float v) {
    // Clamped first, since a value outside 0 to 1 would wrap in the cast. 0.5 gives 127.5, which
    // rounds to 128.
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Coverage of a pixel by a shape whose signed distance (negative inside) at the
// pixel centre is `sd`.
float Coverage(float sd) {
    // The ramp is one pixel wide: full at -0.5, half when the edge crosses the pixel centre, none
    // at 0.5.
    return Mathf::Clamp01(0.5f - sd);
}

// Signed distance from p to a rounded rectangle centred at the origin.
float RoundedRectDistance(Vector2 p, Vector2 halfSize, float radius) {
    // Symmetry folds the point into one quadrant, and the box is shrunk by the radius, which is
    // taken off again at the end to round the corners. For a half size of 10, radius 4 and p =
    // (13, 0): qx = 7, qy = -6, so the result is 7 + 0 - 4 = 3, the gap to the edge at 10.
    float qx = std::fabs(p.x) - (halfSize.x - radius);
    float qy = std::fabs(p.y) - (halfSize.y - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    float outside = std::sqrt(ox * ox + oy * oy);
    // Below zero only when the point lies within the shrunk box on both axes; then the nearer side
    // decides.
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

Image MakeShape(int width, int height, float radius, float blur, Color colour = Color::White()) {
    Pixel base{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), 0};
    Image image(width, height, base);
    // The edge is pulled in by the blur so that the outer half of the fade still fits in the
    // image.
    Vector2 half{width * 0.5f - blur, height * 0.5f - blur};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Vector2 p{x + 0.5f - width * 0.5f, y + 0.5f - height * 0.5f};
            float sd = RoundedRectDistance(p, half, radius);
            float a;
            if (blur <= 0.0f) {
                a = Coverage(sd);
            } else {
                // Smooth falloff over the blur width on both sides of the edge.
                float t = Mathf::Clamp01((sd + blur) / (2.0f * blur));
                // Runs from 1 at blur pixels inside the edge through 0.5 on the edge to 0 at blur
                // pixels outside, flat at both ends so no line shows where the fade starts or
                // stops.
                a = 1.0f - t * t * (3.0f - 2.0f * t);
            }
            // Only alpha varies. Fully transparent pixels keep the shape's colour, so blending
            // neighbouring pixels cannot bring in another one.
            image.SetPixel(x, y, Pixel{base.R, base.G, base.B, ToByte(a * colour.a)});
        }
    }
    return image;
}

}  // namespace

Image SpriteCache::ShapeImage(int width, int height, float radius, float blur, Color colour) {
    return MakeShape(std::max(1, width), std::max(1, height), radius, blur, colour);
}

std::shared_ptr<const Sprite> SpriteCache::FromImage(const std::string& key, Image image,
                                                     float border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Key = key;
    // The size has to be read before the image is moved away below.
    sprite->Size = {static_cast<float>(image.Width()), static_cast<float>(image.Height())};
    sprite->BorderLeft = sprite->BorderBottom = sprite->BorderRight = sprite->BorderTop = border;
    sprite->Pixels = std::make_shared<const Image>(std::move(image));
    State().Sprites[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> SpriteCache::Generated(const std::string& key, int side, float border,
                                               std::function<Image()> make) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Key = key;
    sprite->Size = {static_cast<float>(side), static_cast<float>(side)};
    sprite->BorderLeft = sprite->BorderBottom = sprite->BorderRight = sprite->BorderTop = border;
    // The key and the recipe are captured by value because this runs long after the caller has
    // returned.
    sprite->Remake = [key, make = std::move(make)] { return BakedStore::Picture(key, make); };
    // The map and the caller share one object, so flags that White and RoundedRect set on the
    // result also hold for the cached sprite.
    State().Sprites[key] = sprite;
    return sprite;
}

TextureHandle SpriteCache::TextureOf(const Sprite& sprite) {
    if (sprite.Texture) return sprite.Texture;
    CacheState& state = State();
    // A copy with the same key is refused as well: Clear walks the map and would not reach a
    // texture stored on an outside copy.
    auto it = state.Sprites.find(sprite.Key);
    // Only the cache's own sprites are made here; others come with their texture.
    if (it == state.Sprites.end() || it->second.get() != &sprite) return {};
    Renderer* renderer = UISystem::GetRenderer();
    // Returning before the key is marked as untextured lets a sprite asked for without a renderer
    // get its texture once there is one.
    if (renderer == nullptr || state.Untextured.contains(sprite.Key)) return {};
    std::shared_ptr<const Image> pixels = PixelsOf(sprite);
    if (pixels && !pixels->Empty()) sprite.Texture = renderer->CreateTexture(*pixels);
    // Asked again every frame it is drawn: one try is enough.
    if (!sprite.Texture) state.Untextured.insert(sprite.Key);
    return sprite.Texture;
}

// Looks in the cache, then among the known failures, and only then reads the file. The decoded
// image is not kept; PixelsOf reads SourcePath again when pixels are needed.
std::shared_ptr<const Sprite> SpriteCache::Load(const std::string& assetPath) {
    CacheState& state = State();
    if (auto it = state.Sprites.find(assetPath); it != state.Sprites.end()) return it->second;
    if (state.Failed.contains(assetPath)) return nullptr;
    std::string path = Paths::Combine(Paths::AssetsPath(), assetPath);
    try {
        Image image = SdlImageLoader::Load(path);
        auto sprite = std::make_shared<Sprite>();
        sprite->Key = assetPath;
        sprite->SourcePath = path;
        sprite->Size = {static_cast<float>(image.Width()), static_cast<float>(image.Height())};
        // Uploading while the image is at hand saves a second decode at the first draw. Without a
        // renderer TextureOf does it later.
        if (Renderer* renderer = UISystem::GetRenderer()) {
            sprite->Texture = renderer->CreateTexture(image);
        }
        state.Sprites[assetPath] = sprite;
        return sprite;
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not load sprite {}: {}", assetPath, e.what()));
        // Later asks return null without touching the disk or logging again, until Clear empties
        // the set.
        state.Failed.insert(assetPath);
        return nullptr;
    }
}

std::shared_ptr<const Sprite> SpriteCache::White() {
    const std::string key = "#white";
    if (auto it = State().Sprites.find(key); it != State().Sprites.end()) return it->second;
    auto sprite = Generated(key, 4, 0.0f, [] { return Image(4, 4, Pixel{255, 255, 255, 255}); });
    sprite->Opaque = true;
    return sprite;
}

std::shared_ptr<const Sprite> SpriteCache::RoundedRect(int radius) {
    // Clamped before the key is built, so radii 0 and 1 share one entry.
    radius = std::clamp(radius, 1, 512);
    std::string key = fmt::format("#rounded:{}", radius);
    if (auto it = State().Sprites.find(key); it != State().Sprites.end()) return it->second;
    // A small stretchable centre between the four corners.
    int size = 2 * radius + 4;
    auto make = [size, radius] { return MakeShape(size, size, static_cast<float>(radius), 0.0f); };
    // The border is one pixel more than the radius, which keeps the curved edge out of the
    // stretched cells. Radius 24 gives a side of 52 and borders of 25, leaving a centre 2 pixels
    // wide.
    auto sprite = Generated(key, size, static_cast<float>(radius + 1), make);
    sprite->SolidInterior = true;
    return sprite;
}

std::shared_ptr<const Sprite> SpriteCache::Circle(int diameter) {
    diameter = std::clamp(diameter, 2, 1024);
    std::string key = fmt::format("#circle:{}", diameter);
    if (auto it = State().Sprites.find(key); it != State().Sprites.end()) return it->second;
    // With a radius of half the side the shrunk box is a single point, so the rounded rectangle
    // becomes a circle.
    auto make = [diameter] { return MakeShape(diameter, diameter, diameter * 0.5f, 0.0f); };
    return Generated(key, diameter, 0.0f, make);
}

std::shared_ptr<const Sprite> SpriteCache::SoftShadow(int radius, int blur) {
    radius = std::clamp(radius, 0, 512);
    blur = std::clamp(blur, 1, 256);
    std::string key = fmt::format("#shadow:{}:{}", radius, blur);
    if (auto it = State().Sprites.find(key); it != State().Sprites.end()) return it->second;
    // Each corner holds the blur margin outside the edge, the fade inside it and the radius.
    // Radius 24 and blur 24 give a side of 148 and borders of 73, again leaving 2 pixels to
    // stretch.
    int size = 2 * (radius + 2 * blur) + 4;
    auto make = [size, radius, blur] {
        return MakeShape(size, size, static_cast<float>(radius), static_cast<float>(blur));
    };
    return Generated(key, size, static_cast<float>(radius + 2 * blur + 1), make);
}

std::shared_ptr<const Sprite> SpriteCache::Drawn(const std::string& key,
                                                 const std::function<Image()>& draw) {
    std::string cached = "#drawn:" + key;
    if (auto it = State().Sprites.find(cached); it != State().Sprites.end()) return it->second;
    // Unlike Generated sprites the picture is fetched right away, because the sprite's size is
    // taken from the image.
    return FromImage(cached, BakedStore::Picture(cached, draw), 0.0f);
}

std::shared_ptr<const Sprite> SpriteCache::SoftDot(int diameter) {
    diameter = std::clamp(diameter, 4, 512);
    std::string key = fmt::format("#dot:{}", diameter);
    if (auto it = State().Sprites.find(key); it != State().Sprites.end()) return it->second;
    // A circle of half the size with a soft rim running out to the edge.
    float blur = diameter * 0.25f;
    // For a diameter of 64 both blur and radius are 16, so the fade starts at the centre and ends
    // 32 pixels out, at the image's edge.
    float radius = diameter * 0.5f - blur;
    auto make = [diameter, radius, blur] { return MakeShape(diameter, diameter, radius, blur); };
    return Generated(key, diameter, 0.0f, make);
}

std::shared_ptr<const Sprite> SpriteCache::Grayscale(const Sprite& sprite) {
    std::string key = "#gray:" + sprite.Key;
    if (auto it = State().Sprites.find(key); it != State().Sprites.end()) return it->second;
    std::shared_ptr<const Image> pixels = PixelsOf(sprite);
    if (!pixels || pixels->Empty()) return nullptr;
    Image gray = *pixels;
    for (int y = 0; y < gray.Height(); ++y) {
        for (int x = 0; x < gray.Width(); ++x) {
            Pixel p = gray.GetPixel(x, y);
            // The weights add up to 1, so the sum stays within a byte; pure red gives 76.
            auto l =
                static_cast<std::uint8_t>(std::lround(0.299f * p.R + 0.587f * p.G + 0.114f * p.B));
            gray.SetPixel(x, y, Pixel{l, l, l, p.A});
        }
    }
    auto made = FromImage(key, std::move(gray), 0.0f);
    // FromImage returns a const sprite with one border for all sides, so a copy takes over the
    // source's four borders and Uv. It must replace the map entry, or TextureOf would refuse it as
    // a stranger.
    auto copy = std::make_shared<Sprite>(*made);
    copy->BorderLeft = sprite.BorderLeft;
    copy->BorderBottom = sprite.BorderBottom;
    copy->BorderRight = sprite.BorderRight;
    copy->BorderTop = sprite.BorderTop;
    copy->Uv = sprite.Uv;
    State().Sprites[key] = copy;
    return copy;
}

// Tries the cheapest source first: kept pixels, then the recipe, then the file. The last two build
// a new image at each call, which the caller then owns.
std::shared_ptr<const Image> SpriteCache::PixelsOf(const Sprite& sprite) {
    if (sprite.Pixels) return sprite.Pixels;
    if (sprite.Remake) return std::make_shared<const Image>(sprite.Remake());
    if (sprite.SourcePath.empty()) return nullptr;
    try {
        return std::make_shared<const Image>(SdlImageLoader::Load(sprite.SourcePath));
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not read sprite {}: {}", sprite.Key, e.what()));
        return nullptr;
    }
}

// The key has to name everything that `make` depends on, since a known key returns the stored
// texture without running it.
TextureHandle SpriteCache::Baked(const std::string& key, const std::function<Image()>& make) {
    CacheState& state = State();
    auto it = state.Baked.find(key);
    if (it == state.Baked.end()) {
        TextureHandle texture;
        Renderer* renderer = UISystem::GetRenderer();
        if (renderer != nullptr && renderer->DrawsPixels()) {
            Image image = BakedStore::Picture(key, make);
            if (!image.Empty()) texture = renderer->CreateTexture(image);
        }
        // Stored even when no texture came out, so a recipe without a result is not run again for
        // as long as the entry lives.
        it = state.Baked.emplace(key, BakedEntry{texture, state.Frame}).first;
    }
    it->second.LastUsed = state.Frame;
    return it->second.Texture;
}

void SpriteCache::EndFrame() {
    CacheState& state = State();
    ++state.Frame;
    Renderer* renderer = UISystem::GetRenderer();
    for (auto it = state.Baked.begin(); it != state.Baked.end();) {
        // LastUsed is never ahead of Frame, so the unsigned difference cannot wrap. An entry last
        // used in frame 100 goes when the counter reaches 401.
        if (state.Frame - it->second.LastUsed > BakedKeepFrames) {
            if (renderer != nullptr) renderer->DestroyTexture(it->second.Texture);
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = state.Baked.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteCache::Clear() {
    CacheState& state = State();
    // Textures are destroyed through the current renderer, so this has to run while UISystem still
    // returns the one that made them, and before the maps drop the handles.
    if (Renderer* renderer = UISystem::GetRenderer()) {
        for (auto& [key, sprite] : state.Sprites)
            renderer->DestroyTexture(sprite->Texture);
        for (auto& [key, entry] : state.Baked)
            renderer->DestroyTexture(entry.Texture);
    }
    state.Sprites.clear();
    state.Baked.clear();
    state.Failed.clear();
    state.Untextured.clear();
}

}  // namespace pw
