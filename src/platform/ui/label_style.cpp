/*
 * Adds a Text to a rectangle's object and sets its font, colour and alignment, with best fit
 * allowed to shrink the requested size but not exceed it.
 */
#include "platform/ui/label_style.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/services/paths.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pw {

std::string BoldFontPath() {
    return Text::DefaultFontPath();
}

std::string MediumFontPath() {
    return Paths::Combine(Paths::AssetsPath(), "fonts/Quicksand-Medium.ttf");
}

Text& StyledLabel(RectTransform& rect, int size, Color color, TextAnchor alignment, bool bold) {
    Text& text = rect.Owner().AddComponent<Text>();
    text.FontPath = bold ? BoldFontPath() : MediumFontPath();
    text.FontSize = size;
    text.MaxFontSize = size;
    // Shrinking stops at half the size or 12, whichever is larger: 40 gives 20, 20 gives 12.
    text.MinFontSize = std::max(12, size / 2);
    text.BestFit = true;
    text.Alignment = alignment;
    text.SetColor(color);
    return text;
}

}  // namespace pw
