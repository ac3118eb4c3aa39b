#include "gameplay_ui/game_screen_style.h"

#include <algorithm>

#include "frame/ui_button.h"
#include "gameplay_ui/ui_controller.h"
#include "platform/services/paths.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

UIImage& GameScreenStyle::BackgroundLayer(RectTransform& root) {
    RectTransform& layer = RectTransform::Create("Background", root);
    layer.Stretch();
    Canvas& canvas = layer.Owner().AddComponent<Canvas>();
    canvas.OverrideSorting = true;
    canvas.SortingOrder = UIController::BackgroundSortingOrder;
    RectTransform& background = RectTransform::Create("Image", layer);
    background.SetSizeDelta({1084.0f, 1924.0f});
    UIImage& image = background.Owner().AddComponent<UIImage>();
    image.SetColor(Color::FromBytes(255, 236, 214));
    return image;
}

std::string GameScreenStyle::BoldFont() {
    return Text::DefaultFontPath();
}

std::string GameScreenStyle::MediumFont() {
    return Paths::Combine(Paths::AssetsPath(), "fonts/Quicksand-Medium.ttf");
}

RectTransform& GameScreenStyle::Place(const std::string& name, RectTransform& parent,
                                      Vector2 anchor, Vector2 size, Vector2 offset) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

UIImage& GameScreenStyle::Card(RectTransform& rect, int radius, Color color) {
    constexpr float Blur = 22.0f;
    RectTransform& shadow = RectTransform::Create("Shadow", rect);
    shadow.Stretch(-Blur, -Blur - 8.0f, -Blur, -Blur + 8.0f);
    UIImage& shadowImage = shadow.Owner().AddComponent<UIImage>();
    shadowImage.SetSprite(SpriteCache::SoftShadow(radius, static_cast<int>(Blur)));
    shadowImage.Type = UIImage::ImageType::Sliced;
    shadowImage.SetColor(Shadow);
    shadowImage.RaycastTarget = false;

    RectTransform& face = RectTransform::Create("Face", rect);
    face.Stretch();
    UIImage& image = face.Owner().AddComponent<UIImage>();
    image.SetSprite(SpriteCache::RoundedRect(radius));
    image.Type = UIImage::ImageType::Sliced;
    image.SetColor(color);
    return image;
}

UIImage& GameScreenStyle::GradientPanel(RectTransform& rect, int radius, Color start, Color end) {
    UIImage& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(SpriteCache::RoundedRect(radius));
    image.Type = UIImage::ImageType::Sliced;
    GradientEffect& gradient = rect.Owner().AddComponent<GradientEffect>();
    gradient.Start = start;
    gradient.End = end;
    return image;
}

Text& GameScreenStyle::Label(RectTransform& rect, int size, Color color, TextAnchor alignment,
                             bool bold) {
    Text& text = rect.Owner().AddComponent<Text>();
    text.FontPath = bold ? BoldFont() : MediumFont();
    text.FontSize = size;
    text.MaxFontSize = size;
    text.MinFontSize = std::max(12, size / 2);
    text.BestFit = true;
    text.Alignment = alignment;
    text.SetColor(color);
    return text;
}

UIImage& GameScreenStyle::Icon(RectTransform& rect, const std::string& sprite) {
    UIImage& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(sprite);
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    return image;
}

UIButton& GameScreenStyle::Button(RectTransform& rect, UIImage* target) {
    UIButton& button = rect.Owner().AddComponent<UIButton>();
    if (target != nullptr) button.SetTargetGraphic(target);
    return button;
}

}  // namespace pw
