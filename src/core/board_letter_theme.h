#pragma once

#include "core/gradient_info.h"
#include "platform/engine/math.h"

namespace pw {

// The colours an album (or the daily puzzle) gives the tiles of its word board.
struct BoardLetterTheme {
    GradientInfo SelectedGradient{{1.0f, 0.5412f, 0.0f, 1.0f}, {0.604f, 0.2549f, 0.004f, 1.0f}};
    GradientInfo HintedGradient{{0.4431373f, 0.2039216f, 0.01960784f, 1.0f},
                                {0.3301887f, 0.1516105f, 0.01401744f, 1.0f}};
    GradientInfo CommonGradient{{0.4627451f, 0.4627451f, 0.4627451f, 1.0f},
                                {0.2431373f, 0.2431373f, 0.2431373f, 1.0f}};
    GradientInfo SolvedGradient{{0.372549f, 0.7529412f, 0.2784314f, 1.0f},
                                {0.1568628f, 0.3803922f, 0.1019608f, 1.0f}};
    Color LetterTextColor = Color::White();  // carried in the catalogue, not applied by tiles
    Color WrongColor{0.7450981f, 0.0f, 0.03921569f, 1.0f};

    friend bool operator==(const BoardLetterTheme&, const BoardLetterTheme&) = default;
};

}  // namespace pw
