/*
 * Composes ready-styled interface elements by adding components to the object that owns the given
 * rectangle and setting their fields. Each helper returns its main component so that the caller
 * can adjust it further, and the gradient variant builds on the flat panel.
 */
#include "platform/ui/ui_builder.h"

#include "platform/ui/gradient_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/soft_shadow.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

UIImage& UIBuilder::Panel(RectTransform& rect, Color color, int radius, bool shadow) {
    // Added before the image so that the shadow comes earlier among the object's components.
    if (shadow) rect.Owner().AddComponent<SoftShadow>().Radius = radius;
    UIImage& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(SpriteCache::RoundedRect(radius));
    image.Type = UIImage::ImageType::Sliced;
    image.SetColor(color);
    return image;
}

UIImage& UIBuilder::GradientPanel(RectTransform& rect, Color top, Color bottom, int radius,
                                  bool shadow) {
    // White leaves the gradient's colours as they are, since the image colour multiplies the baked
    // picture.
    UIImage& image = Panel(rect, Color::White(), radius, shadow);
    GradientEffect& gradient = rect.Owner().AddComponent<GradientEffect>();
    gradient.Start = top;
    gradient.End = bottom;
    return image;
}

UIImage& UIBuilder::Icon(RectTransform& rect, const std::string& assetPath, Color tint) {
    UIImage& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(assetPath);
    image.PreserveAspect = true;
    image.SetColor(tint);
    // The icon leaves pointer hits to what lies under it.
    image.RaycastTarget = false;
    return image;
}

Text& UIBuilder::Label(RectTransform& rect, const std::string& text, int fontSize, Color color,
                       TextAnchor alignment) {
    Text& label = rect.Owner().AddComponent<Text>();
    label.SetText(text);
    label.FontSize = fontSize;
    label.SetColor(color);
    label.Alignment = alignment;
    return label;
}

}  // namespace pw
