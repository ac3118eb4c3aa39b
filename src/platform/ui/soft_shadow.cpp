#include "platform/ui/soft_shadow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_image.h"

namespace pw {

bool SoftShadow::CoveredByPanel() const {
    for (Graphic* graphic : Owner().GetComponents<Graphic>()) {
        if (graphic == this || !graphic->Enabled()) continue;
        if (dynamic_cast<UIImage*>(graphic) == nullptr) continue;
        return graphic->GetColor().a * graphic->StateTint().a >= 0.999f;
    }
    return false;
}

void SoftShadow::Draw(UIDrawContext& context) {
    Rect rect = GetRectTransform().GetRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f || _color.a <= 0.0f) return;
    // Baked at its size in its colour, so drawing is a plain copy: stretching a
    // small blurred texture costs the software renderer far more.
    float blur = static_cast<float>(std::max(1, Blur));
    int width = std::clamp(static_cast<int>(std::ceil(rect.width + 2 * blur)), 1, 2048);
    int height = std::clamp(static_cast<int>(std::ceil(rect.height + 2 * blur)), 1, 2048);
    Color colour = _color;
    float radius = static_cast<float>(std::max(0, Radius));
    std::string key = fmt::format("#shadow-baked:{}x{}:{}:{}:{:.3f},{:.3f},{:.3f},{:.3f}", width,
                                  height, radius, blur, colour.r, colour.g, colour.b, colour.a);
    TextureHandle texture = SpriteCache::Baked(
        key, [&] { return SpriteCache::ShapeImage(width, height, radius, blur, colour); });
    Rect outer{rect.x - blur + Offset.x, rect.y - blur + Offset.y, static_cast<float>(width),
               static_cast<float>(height)};
    Color tint = Color::White();
    // Under an opaque panel on the same object, everything deeper than the fade
    // and the corner is hidden, so only the rim is drawn.
    float band = 2.0f * blur + radius;
    if (FillCenter || !CoveredByPanel() || outer.width <= 2 * band || outer.height <= 2 * band) {
        context.DrawRect(outer, tint, texture);
        return;
    }
    float u = band / outer.width, v = band / outer.height;
    // Top and bottom bands over the full width, then the two sides between them.
    context.DrawRect({outer.x, outer.YMax() - band, outer.width, band}, tint, texture,
                     {0.0f, 0.0f, 1.0f, v});
    context.DrawRect({outer.x, outer.y, outer.width, band}, tint, texture,
                     {0.0f, 1.0f - v, 1.0f, v});
    float middle = outer.height - 2 * band;
    context.DrawRect({outer.x, outer.y + band, band, middle}, tint, texture,
                     {0.0f, v, u, 1.0f - 2 * v});
    context.DrawRect({outer.XMax() - band, outer.y + band, band, middle}, tint, texture,
                     {1.0f - u, v, u, 1.0f - 2 * v});
}

}  // namespace pw
