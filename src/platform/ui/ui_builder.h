#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/ui/text_anchor.h"

namespace pw {

class GameObject;
class RectTransform;
class Text;
class UIImage;

// Short forms for the looks layouts are made of; placement.h places them.
class UIBuilder {
public:
    // A flat panel with round corners (nine-sliced), optionally over a soft shadow.
    static UIImage& Panel(RectTransform& rect, Color color, int radius, bool shadow = false);
    // A two-colour panel (top to bottom).
    static UIImage& GradientPanel(RectTransform& rect, Color top, Color bottom, int radius,
                                  bool shadow = false);
    static UIImage& Icon(RectTransform& rect, const std::string& assetPath,
                         Color tint = Color::White());
    static Text& Label(RectTransform& rect, const std::string& text, int fontSize, Color color,
                       TextAnchor alignment = TextAnchor::MiddleCenter);
};

}  // namespace pw
