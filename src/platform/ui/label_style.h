#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/ui/text_anchor.h"

namespace pw {

class RectTransform;
class Text;

// The interface's two faces of its font, and the label the game's layouts
// start from: authored at `size`, it shrinks (to half, not under 12) before
// it would overflow its box.
std::string BoldFontPath();
std::string MediumFontPath();
Text& StyledLabel(RectTransform& rect, int size, Color color, TextAnchor alignment,
                  bool bold = true);

}  // namespace pw
