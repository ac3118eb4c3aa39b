/*
 * Draws an image component as a plain, nine-sliced or partly filled rectangle, with an optional
 * sprite, greyscale and gradient. Draw works out the rectangle, picks the sprite and takes one
 * path: a gradient is baked together with the sprite into one cached texture, a missing sprite
 * gives flat colour, and otherwise the image type decides. The baked picture already contains the
 * slicing, so it is drawn as one rectangle or cropped by the fill. Texture rows run downwards
 * while canvas y runs up, so the vertical axis flips where they meet.
 */
#include "platform/ui/ui_image.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/image.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/ui_draw_context.h"

namespace pw {

namespace {

constexpr Rect FullUv{0.0f, 0.0f, 1.0f, 1.0f};

// Borders in canvas units, shrunk together when the rectangle is too small.
struct Borders {
    float Left, Bottom, Right, Top;
};

// A larger multiplier gives thinner borders, and zero or less counts as 1. Each axis shrinks on
// its own and keeps the ratio of its two borders: 20 and 20 in a width of 30 become 15 and 15.
Borders FitBorders(const Sprite& sprite, const Rect& rect, float multiplier) {
    float m = multiplier > 0.0f ? multiplier : 1.0f;
    Borders b{sprite.BorderLeft / m, sprite.BorderBottom / m, sprite.BorderRight / m,
              sprite.BorderTop / m};
    float horizontal = b.Left + b.Right;
    if (horizontal > rect.width && horizontal > 0.0f) {
        float k = rect.width / horizontal;
        b.Left *= k;
        b.Right *= k;
    }
    float vertical = b.Bottom + b.Top;
    if (vertical > rect.height && vertical > 0.0f) {
        float k = rect.height / vertical;
        b.Bottom *= k;
        b.Top *= k;
    }
    return b;
}

// Maps a position along one axis of the drawn rectangle to the sprite's pixels
// the way nine-slicing stretches it.
float SliceMap(float p, float length, float startBorder, float endBorder, float spriteLength,
               float spriteStart, float spriteEnd) {
    // With length 100, borders of 10 and a 40 pixel sprite whose borders are also 10, p = 5 gives
    // 5, p = 50 gives 10 + 40 / 80 * 20 = 20, and p = 95 gives 40 - 5 / 10 * 10 = 35.
    if (p < startBorder && startBorder > 0.0f) return p / startBorder * spriteStart;
    if (p > length - endBorder && endBorder > 0.0f) {
        return spriteLength - (length - p) / endBorder * spriteEnd;
    }
    float middle = length - startBorder - endBorder;
    float spriteMiddle = spriteLength - spriteStart - spriteEnd;
    // The borders can use up the whole length, and the division below would then be by zero.
    if (middle <= 0.0f) return spriteStart;
    return spriteStart + (p - startBorder) / middle * spriteMiddle;
}

// Blends the four nearest pixels by distance and returns channels from 0 to 1. Pixel centres lie
// at half positions, so x = 1.0 becomes 0.5 and mixes columns 0 and 1 equally. Positions past an
// edge take the edge pixel. The image must not be empty, or the clamp range would be reversed.
std::array<float, 4> Sample(const Image& image, float x, float y) {
    float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(image.Width() - 1));
    float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(image.Height() - 1));
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int x1 = std::min(x0 + 1, image.Width() - 1), y1 = std::min(y0 + 1, image.Height() - 1);
    float tx = fx - x0, ty = fy - y0;
    Pixel p00 = image.GetPixel(x0, y0), p10 = image.GetPixel(x1, y0);
    Pixel p01 = image.GetPixel(x0, y1), p11 = image.GetPixel(x1, y1);
    auto mix = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
        return (top + (bottom - top) * ty) / 255.0f;
    };
    return {mix(p00.R, p10.R, p01.R, p11.R), mix(p00.G, p10.G, p01.G, p11.G),
            mix(p00.B, p10.B, p01.B, p11.B), mix(p00.A, p10.A, p01.A, p11.A)};
}

std::uint8_t ToByte(float v) {
    // Clamping keeps the result within a byte, and rounding sends 0.5 to 128 where a plain cast
    // would give 127.
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

void UIImage::SetSprite(const std::string& assetPath) {
    _sprite = SpriteCache::Load(assetPath);
}

float UIImage::PreferredWidth() const {
    return _sprite ? _sprite->Size.x : 0.0f;
}
float UIImage::PreferredHeight() const {
    return _sprite ? _sprite->Size.y : 0.0f;
}

Rect UIImage::DrawnRect() const {
    Rect rect = GetRectTransform().GetRect();
    if (!PreserveAspect || !_sprite || _sprite->Size.x <= 0.0f || _sprite->Size.y <= 0.0f) {
        return rect;
    }
    if (rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    Vector2 pivot = GetRectTransform().Pivot();
    float spriteRatio = _sprite->Size.x / _sprite->Size.y;
    float rectRatio = rect.width / rect.height;
    // A sprite wider in proportion keeps the full width and gives up height; otherwise it keeps
    // the height. The pivot shares out the spare room: a 200 by 100 sprite in a 100 by 100
    // rectangle gets height 50, and a pivot of 0.5 moves y up by 25.
    if (spriteRatio > rectRatio) {
        float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

void UIImage::Draw(UIDrawContext& context) {
    Rect rect = DrawnRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const Sprite* sprite = _sprite.get();
    // Declared out here so that the grey sprite lives until drawing ends, since the raw pointer
    // may refer to it. If no grey version comes back, the coloured one stays in use.
    std::shared_ptr<const Sprite> gray;
    if (sprite != nullptr && Grayscale) {
        gray = SpriteCache::Grayscale(*sprite);
        if (gray) sprite = gray.get();
    }
    GradientEffect* gradient = Owner().GetComponent<GradientEffect>();
    if (gradient != nullptr && gradient->Enabled()) {
        TextureHandle baked = BakeGradient(sprite, rect, 1.0f);
        // Opaque lets the context skip blending, so the sprite and both gradient ends must be
        // fully solid. The image's own alpha is tested later, in DrawRect.
        bool opaque = (sprite == nullptr || sprite->Opaque) && gradient->Start.a >= 1.0f &&
                      gradient->End.a >= 1.0f;
        if (Type == ImageType::Filled) {
            DrawFilled(context, baked, FullUv, rect, _color);
        } else {
            context.DrawRect(rect, _color, baked, FullUv, BlendMode::Alpha, opaque);
        }
        return;
    }
    if (sprite == nullptr) {
        if (Type == ImageType::Filled) {
            DrawFilled(context, {}, FullUv, rect, _color);
        } else {
            context.DrawRect(rect, _color);
        }
        return;
    }
    switch (Type) {
        case ImageType::Simple:
            context.DrawRect(rect, _color, SpriteCache::TextureOf(*sprite), sprite->Uv, BlendMode::Alpha,
                             sprite->Opaque);
            break;
        case ImageType::Sliced:
            if (sprite->HasBorder()) {
                DrawSliced(context, *sprite, rect, _color);
            } else {
                context.DrawRect(rect, _color, SpriteCache::TextureOf(*sprite), sprite->Uv);
            }
            break;
        case ImageType::Filled:
            DrawFilled(context, SpriteCache::TextureOf(*sprite), sprite->Uv, rect, _color);
            break;
    }
}

void UIImage::DrawSliced(UIDrawContext& context, const Sprite& sprite, const Rect& rect,
                         Color color) {
    Borders b = FitBorders(sprite, rect, PixelsPerUnitMultiplier);
    const Rect& uv = sprite.Uv;
    float sw = sprite.Size.x > 0.0f ? sprite.Size.x : 1.0f;
    float sh = sprite.Size.y > 0.0f ? sprite.Size.y : 1.0f;
    float xs[4] = {rect.XMin(), rect.XMin() + b.Left, rect.XMax() - b.Right, rect.XMax()};
    // Rows from the top down, to match v growing downwards.
    float ys[4] = {rect.YMax(), rect.YMax() - b.Top, rect.YMin() + b.Bottom, rect.YMin()};
    // The texture cuts use the sprite's full borders even when FitBorders has shrunk the drawn
    // ones, so a corner is scaled down, not cropped. A border of 20 in a 100 pixel sprite, with uv
    // starting at 0.25 and 0.5 wide, puts the first cut at 0.35.
    float us[4] = {uv.XMin(), uv.XMin() + sprite.BorderLeft / sw * uv.width,
                   uv.XMax() - sprite.BorderRight / sw * uv.width, uv.XMax()};
    float vs[4] = {uv.YMin(), uv.YMin() + sprite.BorderTop / sh * uv.height,
                   uv.YMax() - sprite.BorderBottom / sh * uv.height, uv.YMax()};
    if (sprite.SolidInterior && FillCenter) {
        // Only the corners need the texture; the cross between them is flat.
        for (int row : {0, 2}) {
            for (int col : {0, 2}) {
                Rect cell = Rect::MinMax(xs[col], ys[row + 1], xs[col + 1], ys[row]);
                if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
                context.DrawRect(cell, color, SpriteCache::TextureOf(sprite),
                                 Rect::MinMax(us[col], vs[row], us[col + 1], vs[row + 1]));
            }
        }
        // A full-height column and two side strips cover the cross without overlapping; a
        // translucent colour would look denser where it was drawn twice.
        context.DrawRect(Rect::MinMax(xs[1], ys[3], xs[2], ys[0]), color);
        context.DrawRect(Rect::MinMax(xs[0], ys[2], xs[1], ys[1]), color);
        context.DrawRect(Rect::MinMax(xs[2], ys[2], xs[3], ys[1]), color);
        return;
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !FillCenter) continue;
            Rect cell = Rect::MinMax(xs[col], ys[row + 1], xs[col + 1], ys[row]);
            if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
            Rect cellUv = Rect::MinMax(us[col], vs[row], us[col + 1], vs[row + 1]);
            context.DrawRect(cell, color, SpriteCache::TextureOf(sprite), cellUv);
        }
    }
}

void UIImage::DrawFilled(UIDrawContext& context, TextureHandle texture, const Rect& uv,
                         const Rect& rect, Color color) {
    float amount = Mathf::Clamp01(FillAmount);
    if (amount <= 0.0f) return;
    if (Method == FillMethod::Radial360) {
        // A full turn covers the whole rectangle, so one quad does.
        if (amount >= 1.0f) {
            context.DrawRect(rect, color, texture, uv);
        } else {
            DrawRadial(context, texture, uv, rect, color);
        }
        return;
    }
    Rect part = rect;
    Rect partUv = uv;
    if (Method == FillMethod::Horizontal) {
        // Cropping the uv by the same share reveals the picture instead of squashing it. At 0.25
        // of a width of 200 with Origin 1, the part is 50 wide, starts 150 from the left and shows
        // the last quarter of the texture.
        part.width = rect.width * amount;
        partUv.width = uv.width * amount;
        if (Origin == 1) {
            part.x = rect.XMax() - part.width;
            partUv.x = uv.XMax() - partUv.width;
        }
    } else {
        part.height = rect.height * amount;
        partUv.height = uv.height * amount;
        if (Origin == 1) {
            part.y = rect.YMax() - part.height;  // from the top: the texture's first rows
        } else {
            partUv.y = uv.YMax() - partUv.height;  // from the bottom: its last rows
        }
    }
    context.DrawRect(part, color, texture, partUv);
}

// Builds a fan of triangles around the centre from the start point on the edge, the corners the
// sweep passes, and the end point. Without the corners the fan would cut straight across them.
void UIImage::DrawRadial(UIDrawContext& context, TextureHandle texture, const Rect& uv,
                         const Rect& rect, Color color) {
    Vector2 centre = rect.Center();
    float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    static constexpr float StartAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Origin 0 to 3 starts at the bottom, right, top or left; other values are clamped into that
    // range.
    float start = StartAngles[std::clamp(Origin, 0, 3)];
    float sweep = 360.0f * Mathf::Clamp01(FillAmount);
    float direction = FillClockwise ? -1.0f : 1.0f;
    auto boundary = [&](float degrees) {
        float r = degrees * Mathf::Deg2Rad;
        float c = std::cos(r), s = std::sin(r);
        // The ray leaves the rectangle at the nearer edge. One almost parallel to a pair of edges
        // gets a huge distance to them instead of a division by zero, so the other pair wins.
        float tx = std::fabs(c) > 1e-6f ? hw / std::fabs(c) : 1e30f;
        float ty = std::fabs(s) > 1e-6f ? hh / std::fabs(s) : 1e30f;
        float t = std::min(tx, ty);
        return Vector2{centre.x + c * t, centre.y + s * t};
    };
    // Progress (degrees swept from the start) at which each corner is passed.
    std::vector<std::pair<float, Vector2>> points;
    points.push_back({0.0f, boundary(start)});
    const Vector2 corners[4] = {{hw, hh}, {-hw, hh}, {-hw, -hh}, {hw, -hh}};
    for (const Vector2& corner : corners) {
        float angle = std::atan2(corner.y, corner.x) * Mathf::Rad2Deg;
        // Adding 720 keeps the input of fmod positive, since the difference can be as low as -360.
        // Starting at the top (90) and going clockwise, a corner at 45 degrees gives (45 - 90) *
        // -1 = 45, so a quarter fill, with its sweep of 90, passes it.
        float progress = std::fmod((angle - start) * direction + 720.0f, 360.0f);
        // A corner exactly on the start or end is left out because boundary already supplies that
        // point.
        if (progress > 0.0f && progress < sweep) {
            points.push_back({progress, centre + corner});
        }
    }
    points.push_back({sweep, boundary(start + direction * sweep)});
    // The fan joins neighbours in the list, so the points must follow the sweep.
    std::sort(points.begin(), points.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    auto toUv = [&](Vector2 p) {
        return Vector2{uv.XMin() + (p.x - rect.XMin()) / rect.width * uv.width,
                       uv.YMin() + (rect.YMax() - p.y) / rect.height * uv.height};
    };
    std::vector<Vertex> vertices;
    vertices.push_back({centre, toUv(centre), color});
    for (const auto& [progress, p] : points)
        vertices.push_back({p, toUv(p), color});
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    context.DrawMesh(vertices, indices, texture);
}

TextureHandle UIImage::BakeGradient(const Sprite* sprite, const Rect& rect, float pixelScale) {
    // Must be present on the owner; Draw checks this before calling.
    GradientEffect* gradient = Owner().GetComponent<GradientEffect>();
    int width = std::clamp(static_cast<int>(std::ceil(rect.width * pixelScale)), 1, 2048);
    int height = std::clamp(static_cast<int>(std::ceil(rect.height * pixelScale)), 1, 2048);
    bool vertical = gradient->Dir == GradientEffect::Direction::Vertical;
    // Without a sprite every row (or column) is the same: one strip, stretched
    // when drawn, looks the same as the whole rectangle and costs a sliver of it.
    int bakedWidth = sprite == nullptr && vertical ? 1 : width;
    int bakedHeight = sprite == nullptr && !vertical ? 1 : height;
    bool sliced = Type == ImageType::Sliced && sprite != nullptr && sprite->HasBorder();
    // Whatever changes the pixels has to be in the key, or an outdated picture could be reused.
    // The size is the baked one, so vertical gradients without a sprite share a strip across
    // different widths.
    std::string key = fmt::format("#gradient:{}:{}:{}x{}:{}:{}", sprite ? sprite->Key : "",
                                  sliced ? "sliced" : "simple", bakedWidth, bakedHeight,
                                  PixelsPerUnitMultiplier, gradient->Key());
    Color start = gradient->Start, end = gradient->End;
    float multiplier = PixelsPerUnitMultiplier;
    // The function captures locals by reference, so it has to run before BakeGradient returns.
    return SpriteCache::Baked(key, [&]() {
        Image image(bakedWidth, bakedHeight);
        std::shared_ptr<const Image> pixels = sprite ? SpriteCache::PixelsOf(*sprite) : nullptr;
        Borders b{0, 0, 0, 0};
        if (sliced) b = FitBorders(*sprite, Rect{0, 0, rect.width, rect.height}, multiplier);
        bool sampled = pixels && !pixels->Empty();
        // Colours and sprite positions vary along one axis each: worked out once per
        // column and row, the same sums as per pixel.
        std::vector<Color> shades(static_cast<std::size_t>(vertical ? bakedHeight : bakedWidth));
        for (std::size_t i = 0; i < shades.size(); ++i) {
            // Shades are taken at pixel middles: a height of 4 gives 0.125, 0.375, 0.625 and
            // 0.875. Row 0 is the top, so a vertical gradient begins there with Start.
            float t = vertical ? (static_cast<float>(i) + 0.5f) / height
                               : (static_cast<float>(i) + 0.5f) / width;
            shades[i] = Color::Lerp(start, end, t);
        }
        std::vector<float> columns, rows;
        if (sampled) {
            columns.resize(static_cast<std::size_t>(bakedWidth));
            rows.resize(static_cast<std::size_t>(bakedHeight));
            // Back to canvas units, then into the sprite's pixels.
            for (int x = 0; x < bakedWidth; ++x) {
                float px = (x + 0.5f) / pixelScale;
                // Rounding the size up can put the last position slightly past the sprite's edge;
                // Sample clamps it.
                columns[static_cast<std::size_t>(x)] =
                    sliced ? SliceMap(px, rect.width, b.Left, b.Right, pixels->Width(),
                                      sprite->BorderLeft, sprite->BorderRight)
                           : px / rect.width * pixels->Width();
            }
            for (int y = 0; y < bakedHeight; ++y) {
                float py = (y + 0.5f) / pixelScale;
                rows[static_cast<std::size_t>(y)] =
                    sliced ? SliceMap(py, rect.height, b.Top, b.Bottom, pixels->Height(),
                                      sprite->BorderTop, sprite->BorderBottom)
                           : py / rect.height * pixels->Height();
            }
        }
        for (int y = 0; y < bakedHeight; ++y) {
            for (int x = 0; x < bakedWidth; ++x) {
                Color c = shades[static_cast<std::size_t>(vertical ? y : x)];
                if (sampled) {
                    auto s = Sample(*pixels, columns[static_cast<std::size_t>(x)],
                                    rows[static_cast<std::size_t>(y)]);
                    // Multiplying keeps the sprite's shading and its transparent corners, while a
                    // solid white sprite shows the gradient unchanged.
                    c = Color{c.r * s[0], c.g * s[1], c.b * s[2], c.a * s[3]};
                }
                image.SetPixel(x, y, Pixel{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
            }
        }
        return image;
    });
}

}  // namespace pw
