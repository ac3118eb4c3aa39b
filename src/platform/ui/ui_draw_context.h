#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/draw_types.h"
#include "platform/ui/affine2d.h"

namespace pw {

class Renderer;

// What a graphic draws through: it takes shapes in the graphic's local space
// and hands them to the renderer in its space (y down), applying the opacity
// of the groups above, the clipping of masks and culling of what lies outside
// the clip or the screen.
class UIDrawContext {
public:
    UIDrawContext(Renderer* renderer, float screenWidth, float screenHeight);

    // Set per graphic by the canvas renderer.
    void Begin(const Affine2D& localToWorld, float alpha, std::optional<Rect> worldClip,
               Color tint = Color::White());

    float Alpha() const { return _alpha; }

    // A rectangle of the local space; `uv` is normalized with v down. An opaque
    // texture drawn at full alpha replaces what is below (the fast copy).
    void DrawRect(const Rect& local, Color color, TextureHandle texture = {},
                  const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f}, BlendMode blend = BlendMode::Alpha,
                  bool opaqueTexture = false);
    // A mesh with positions in local space; tints are multiplied by the
    // group opacity.
    void DrawMesh(std::span<const Vertex> localVertices, std::span<const int> indices,
                  TextureHandle texture = {}, BlendMode blend = BlendMode::Alpha);

    // World (screen pixels, y up) to renderer space (design pixels, y down).
    Vector2 ToRenderer(Vector2 world) const {
        return {world.x * _toDesignX, (_screenHeight - world.y) * _toDesignY};
    }
    // Drawn calls so far (culled ones are not counted).
    int DrawCount() const { return _draws; }

private:
    bool Culled(const Vector2* rendererPoints, std::size_t count) const;
    void ApplyClip();

    Renderer* _renderer;
    float _screenWidth;
    float _screenHeight;
    Affine2D _matrix;
    float _alpha = 1.0f;
    Color _tint = Color::White();
    Vector2 _designSize;
    float _toDesignX = 1.0f;
    float _toDesignY = 1.0f;
    std::optional<Rect> _clip;         // renderer space
    std::optional<Rect> _appliedClip;  // what the renderer has now
    bool _clipApplied = false;
    std::vector<Vertex> _scratch;
    int _draws = 0;
};

}  // namespace pw
