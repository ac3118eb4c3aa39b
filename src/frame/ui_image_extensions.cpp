/*
 * Changes a graphic's transparency by writing its colour back with a new alpha.
 */
#include "frame/ui_image_extensions.h"

#include "platform/ui/graphic.h"

namespace pw {

void UIImageExtensions::SetAlpha(Graphic& graphic, float value) {
    graphic.SetColor(graphic.GetColor().WithAlpha(value));
}

}  // namespace pw
