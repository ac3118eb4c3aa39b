#pragma once

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace pw {

// How a draw combines with what is already there.
enum class BlendMode {
    None,      // replace
    Alpha,     // straight alpha over
    Additive,  // src * alpha + dst
    Multiply,  // src * dst
};

// One vertex of a triangle list, in the current target's space (design pixels
// on screen, texture pixels in a render target).
struct Vertex {
    Vector2 Position;
    Vector2 Uv;
    Color Tint = Color::White();
};

// A textured or solid quad. Corners are top-left, top-right, bottom-right,
// bottom-left and are drawn as triangles 0-1-2, 0-2-3 with one colour: the
// form every renderer draws fastest. Bake gradients into textures instead of
// giving corners their own colours.
struct Quad {
    Vector2 Corners[4];
    Vector2 Uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    Color Tint = Color::White();
    TextureHandle Texture;  // none: a solid quad of Tint
    BlendMode Blend = BlendMode::Alpha;

    // An axis-aligned quad over `rect` with the whole texture (or `uv`).
    static Quad FromRect(const Rect& rect, Color tint = Color::White(), TextureHandle texture = {},
                         const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f}) {
        Quad q;
        q.Corners[0] = {rect.XMin(), rect.YMin()};
        q.Corners[1] = {rect.XMax(), rect.YMin()};
        q.Corners[2] = {rect.XMax(), rect.YMax()};
        q.Corners[3] = {rect.XMin(), rect.YMax()};
        q.Uvs[0] = {uv.XMin(), uv.YMin()};
        q.Uvs[1] = {uv.XMax(), uv.YMin()};
        q.Uvs[2] = {uv.XMax(), uv.YMax()};
        q.Uvs[3] = {uv.XMin(), uv.YMax()};
        q.Tint = tint;
        q.Texture = texture;
        return q;
    }
};

enum class TextAlign { Left, Center, Right };

}  // namespace pw
