/*
 * Stores the screen size and invalidates every cached rectangle when it changes.
 */
#include "platform/ui/screen_metrics.h"

#include "platform/ui/rect_transform.h"

namespace pw {

void ScreenMetrics::SetSize(float width, float height) {
    // An unchanged size keeps the caches valid.
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    RectTransform::MarkAllDirty();
}

void ScreenMetrics::Reset() {
    _safeArea.reset();
    SetSize(1080.0f, 1920.0f);
}

}  // namespace pw
