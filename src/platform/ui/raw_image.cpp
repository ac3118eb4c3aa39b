/*
 * Draws a texture over the object's own rectangle, tinted by the graphic's colour.
 */
#include "platform/ui/raw_image.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_context.h"

namespace pw {

void RawImage::Draw(UIDrawContext& context) {
    context.DrawRect(GetRectTransform().GetRect(), _color, Texture, UvRect);
}

}  // namespace pw
