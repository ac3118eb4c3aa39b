/*
 * Converts the safe area from pixels to anchor fractions and zeroes the offsets, so the rectangle
 * fills that part of its parent.
 */
#include "platform/ui/safe_area.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_metrics.h"

namespace pw {

void SafeArea::Apply() {
    RectTransform* rect = Owner().GetRectTransform();
    if (rect == nullptr || ScreenMetrics::Width() <= 0.0f || ScreenMetrics::Height() <= 0.0f)
        return;
    Rect safe = ScreenMetrics::SafeArea();
    // A lower edge at 96 on a screen 1920 high becomes 96 / 1920 = 0.05.
    Vector2 min{safe.XMin() / ScreenMetrics::Width(), safe.YMin() / ScreenMetrics::Height()};
    Vector2 max{safe.XMax() / ScreenMetrics::Width(), safe.YMax() / ScreenMetrics::Height()};
    rect->SetAnchors(min, max);
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
}

}  // namespace pw
