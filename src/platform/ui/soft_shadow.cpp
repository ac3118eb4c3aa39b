#include "platform/ui/soft_shadow.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/ui_draw_context.h"

namespace pw {

void SoftShadow::Draw(UIDrawContext& context) {
    std::shared_ptr<const Sprite> sprite = SpriteCache::SoftShadow(Radius, Blur);
    if (!sprite) return;
    Rect rect = GetRectTransform().GetRect();
    // The baked shadow fades over two blur widths centred on the panel's edge.
    float grow = static_cast<float>(Blur);
    Rect outer{rect.x - grow + Offset.x, rect.y - grow + Offset.y, rect.width + 2 * grow,
               rect.height + 2 * grow};
    float border = sprite->BorderLeft;
    float xs[4] = {outer.XMin(), outer.XMin() + border, outer.XMax() - border, outer.XMax()};
    float ys[4] = {outer.YMax(), outer.YMax() - border, outer.YMin() + border, outer.YMin()};
    if (xs[1] > xs[2]) xs[1] = xs[2] = outer.Center().x;
    if (ys[1] < ys[2]) ys[1] = ys[2] = outer.Center().y;
    float b = border / sprite->Size.x;
    float us[4] = {0.0f, b, 1.0f - b, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect cell = Rect::MinMax(xs[col], ys[row + 1], xs[col + 1], ys[row]);
            if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
            context.DrawRect(cell, _color, sprite->Texture,
                             Rect::MinMax(us[col], us[row], us[col + 1], us[row + 1]));
        }
    }
}

}  // namespace pw
