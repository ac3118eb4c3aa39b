/*
 * Blends the width and height ratios in log space; a size that is not positive gives 1.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

namespace pw {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f) return 1.0f;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    float logWidth = std::log2(screenSize.x / ReferenceResolution.x);
    float logHeight = std::log2(screenSize.y / ReferenceResolution.y);
    float match = Mathf::Clamp01(Match);
    // With ratios 2 and 1 and a match of 0.5 this is exp2(0.5), about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace pw
