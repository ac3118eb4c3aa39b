#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/ui/text_anchor.h"

namespace pw {

class GameObject;
class RectTransform;
class Text;
class UIImage;

// Short forms for the objects layouts are made of, so a layout file reads like
// the scene it builds.
class UIBuilder {
public:
    // Anchored at `anchor` of the parent (0..1), pivot at the same point unless
    // given, `position` from the anchor, `size` in canvas units.
    static RectTransform& Placed(const std::string& name, RectTransform& parent, Vector2 anchor,
                                 Vector2 position, Vector2 size);
    static RectTransform& Placed(const std::string& name, RectTransform& parent, Vector2 anchor,
                                 Vector2 position, Vector2 size, Vector2 pivot);
    // Fills the parent, less the insets.
    static RectTransform& Stretched(const std::string& name, RectTransform& parent,
                                    float left = 0.0f, float bottom = 0.0f, float right = 0.0f,
                                    float top = 0.0f);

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
