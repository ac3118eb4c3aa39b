/*
 * Builds one gauge star as a small object tree: a root of fixed size, a shadow, and the star
 * picture above it. The GaugeStar component goes on the root last, once the image it points to
 * exists, and the root is what the caller receives.
 */
#include "gameplay_ui/gauge_star.h"

#include "platform/engine/construction_scope.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/ui_image.h"

namespace pw {

GameObject& GaugeStar::Create(GameObject* parent) {
    ConstructionScope scope;
    RectTransform& rect = RectTransform::Create("GaugeStar", parent);
    // Centred on its anchor, which the gauge moves along the bar.
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({Size, Size});

    // A soft dark disc under the star lifts it off the bar.
    RectTransform& glow = RectTransform::Create("Shadow", rect);
    glow.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The disc is 75.6 units wide against the star's 84 and sits 4 lower, so its soft edge shows
    // mainly below.
    glow.SetAnchoredPosition({0.0f, -4.0f});
    glow.SetSizeDelta({Size * 0.9f, Size * 0.9f});
    auto& shadow = glow.Owner().AddComponent<UIImage>();
    shadow.SetSprite(SpriteCache::SoftShadow(30, 12));
    shadow.Type = UIImage::ImageType::Sliced;
    shadow.SetColor(Color(0.25f, 0.12f, 0.0f, 0.35f));
    shadow.RaycastTarget = false;

    // Created after the shadow so that it draws on top.
    RectTransform& iconRect = RectTransform::Create("Icon", rect);
    iconRect.Stretch();
    auto& icon = iconRect.Owner().AddComponent<UIImage>();
    icon.SetSprite("images/icons/star.png");
    icon.PreserveAspect = true;
    icon.RaycastTarget = false;

    auto& star = rect.Owner().AddComponent<GaugeStar>();
    star.Icon = &icon;
    return rect.Owner();
}

}  // namespace pw
