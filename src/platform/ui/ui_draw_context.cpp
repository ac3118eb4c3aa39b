/*
 * Turns shapes given in a graphic's local space into quads and triangles in the renderer's space
 * and submits them. Begin stores the matrix, opacity, tint and clip that later draw calls use, so
 * it must run before a graphic draws. A draw call then transforms the points, drops the shape if
 * its bounds miss the screen or the clip, sends the clip if it changed, and submits. Without a
 * renderer the draw calls do nothing.
 */
#include "platform/ui/ui_draw_context.h"

#include <algorithm>

#include "platform/render/renderer.h"

namespace pw {

UIDrawContext::UIDrawContext(Renderer* renderer, float screenWidth, float screenHeight)
    : _renderer(renderer), _screenWidth(screenWidth), _screenHeight(screenHeight) {
    Vector2 design = renderer != nullptr
                         ? renderer->DesignSize()
                         : Vector2{Renderer::ReferenceWidth, Renderer::ReferenceHeight};
    _designSize = design;
    // A screen size of zero leaves the scale at 1 instead of dividing by zero.
    if (screenWidth > 0.0f) _toDesignX = design.x / screenWidth;
    if (screenHeight > 0.0f) _toDesignY = design.y / screenHeight;
}

void UIDrawContext::Begin(const Affine2D& localToWorld, float alpha, std::optional<Rect> worldClip,
                          Color tint) {
    _matrix = localToWorld;
    _alpha = alpha;
    _tint = tint;
    if (worldClip) {
        // The y axis flips, so the top edge in world space becomes the smaller y: with a screen
        // height of 1000 and scale 1, YMax 900 gives 100.
        Vector2 a = ToRenderer({worldClip->XMin(), worldClip->YMax()});
        Vector2 b = ToRenderer({worldClip->XMax(), worldClip->YMin()});
        _clip = Rect::MinMax(a.x, a.y, b.x, b.y);
    } else {
        _clip.reset();
    }
}

bool UIDrawContext::Culled(const Vector2* points, std::size_t count) const {
    // Tests the bounding box, so a rotated shape just outside may still be drawn. Needs at least
    // one point.
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (std::size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y);
        y1 = std::max(y1, points[i].y);
    }
    Rect bounds = Rect::MinMax(x0, y0, x1, y1);
    Rect screen{0.0f, 0.0f, _designSize.x, _designSize.y};
    if (!bounds.Overlaps(screen)) return true;
    return _clip && !bounds.Overlaps(*_clip);
}

void UIDrawContext::ApplyClip() {
    // The flag matters on the first call, when two absent clips compare equal though nothing has
    // been sent yet.
    if (_clipApplied && _appliedClip == _clip) return;
    _renderer->SetClipRect(_clip);
    _appliedClip = _clip;
    _clipApplied = true;
}

void UIDrawContext::DrawRect(const Rect& local, Color color, TextureHandle texture, const Rect& uv,
                             BlendMode blend, bool opaqueTexture) {
    if (_renderer == nullptr || local.width <= 0.0f || local.height <= 0.0f) return;
    color = color * _tint;
    color.a *= _alpha;
    if (color.a <= 0.0f) return;
    Quad quad;
    // Top-left, top-right, bottom-right, bottom-left in renderer space.
    quad.Corners[0] = ToRenderer(_matrix.Apply({local.XMin(), local.YMax()}));
    quad.Corners[1] = ToRenderer(_matrix.Apply({local.XMax(), local.YMax()}));
    quad.Corners[2] = ToRenderer(_matrix.Apply({local.XMax(), local.YMin()}));
    quad.Corners[3] = ToRenderer(_matrix.Apply({local.XMin(), local.YMin()}));
    if (Culled(quad.Corners, 4)) return;
    quad.Uvs[0] = {uv.XMin(), uv.YMin()};
    quad.Uvs[1] = {uv.XMax(), uv.YMin()};
    quad.Uvs[2] = {uv.XMax(), uv.YMax()};
    quad.Uvs[3] = {uv.XMin(), uv.YMax()};
    quad.Tint = color;
    quad.Texture = texture;
    quad.Blend = blend;
    // The test uses the final alpha, so a group at 0.5 keeps even an opaque texture blended.
    if (blend == BlendMode::Alpha && color.a >= 1.0f && (opaqueTexture || !texture)) {
        quad.Blend = BlendMode::None;
    }
    ApplyClip();
    _renderer->DrawQuad(quad);
    ++_draws;
}

void UIDrawContext::DrawMesh(std::span<const Vertex> localVertices, std::span<const int> indices,
                             TextureHandle texture, BlendMode blend) {
    if (_renderer == nullptr || localVertices.empty() || indices.empty()) return;
    _scratch.clear();
    _scratch.reserve(localVertices.size());
    std::vector<Vector2> points;
    points.reserve(localVertices.size());
    // Vertex order is kept, so the caller's indices stay valid.
    for (const Vertex& v : localVertices) {
        Vertex out = v;
        out.Position = ToRenderer(_matrix.Apply(v.Position));
        out.Tint = out.Tint * _tint;
        out.Tint.a *= _alpha;
        _scratch.push_back(out);
        points.push_back(out.Position);
    }
    if (Culled(points.data(), points.size())) return;
    ApplyClip();
    _renderer->DrawTriangles(_scratch, indices, texture, blend);
    ++_draws;
}

}  // namespace pw
