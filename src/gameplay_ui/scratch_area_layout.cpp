/*
 * Builds the object tree of the scratch area from top to bottom: a square photo card made of
 * stacked layers, then the gauge strip beneath it. The scratch manager is created before the gauge
 * because the gauge's control is built on it. The returned struct only points into the tree, so
 * its pointers are good for as long as those objects exist.
 */
#include "gameplay_ui/scratch_area_layout.h"

#include "gameplay_ui/erase_progress.h"
#include "gameplay_ui/scratch_card.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/scratch_progress_control.h"
#include "platform/engine/construction_scope.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/ui_image.h"

namespace pw {
namespace {

constexpr float CardSide = ScratchArea::PreferredWidth;
constexpr float PhotoInset = 20.0f;
constexpr float GaugeGap = 24.0f;
// What is left of the preferred height: 950 - 820 - 24 = 106.
constexpr float GaugeHeight = ScratchArea::PreferredHeight - CardSide - GaugeGap;
constexpr int CardRadius = 44;
constexpr int ShadowBlur = 26;

// Anchor and pivot both sit at the parent's top centre, so `top` is the distance down from its
// upper edge; y grows upwards, hence the minus sign.
RectTransform& TopCentred(const std::string& name, RectTransform& parent, float top, Vector2 size) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -top});
    rect.SetSizeDelta(size);
    return rect;
}

}  // namespace

ScratchArea BuildScratchArea(GameObject& parent) {
    ConstructionScope scope;
    ScratchArea area;
    RectTransform& root = RectTransform::Create("ScratchArea", &parent);
    root.Stretch();
    area.Root = &root.Owner();

    // The photo card: a soft shadow, a white rounded frame, the photo and the
    // scratch layer exactly over it.
    RectTransform& card = TopCentred("PhotoCard", root, 0.0f, {CardSide, CardSide});
    // Later siblings draw over earlier ones, so the order shadow, frame, photo, scratch layer has
    // to be kept.
    RectTransform& shadow = RectTransform::Create("Shadow", card);
    // Negative insets let the blur reach 26 beyond the card. The 10 taken from one edge and given
    // to the opposite one shifts the shadow without resizing it: 36 past one, 16 past the other.
    shadow.Stretch(-ShadowBlur, -ShadowBlur - 10.0f, -ShadowBlur, -ShadowBlur + 10.0f);
    auto& shadowImage = shadow.Owner().AddComponent<UIImage>();
    shadowImage.SetSprite(SpriteCache::SoftShadow(CardRadius, ShadowBlur));
    shadowImage.Type = UIImage::ImageType::Sliced;
    shadowImage.SetColor(Color(0.2f, 0.1f, 0.25f, 0.3f));
    // The shadow, frame and photo are only decoration and must not catch touches meant for the
    // scratch layer.
    shadowImage.RaycastTarget = false;

    RectTransform& frame = RectTransform::Create("Frame", card);
    frame.Stretch();
    auto& frameImage = frame.Owner().AddComponent<UIImage>();
    frameImage.SetSprite(SpriteCache::RoundedRect(CardRadius));
    frameImage.Type = UIImage::ImageType::Sliced;
    frameImage.RaycastTarget = false;

    RectTransform& photo = RectTransform::Create("Photo", card);
    photo.Stretch(PhotoInset, PhotoInset, PhotoInset, PhotoInset);
    auto& photoImage = photo.Owner().AddComponent<UIImage>();
    photoImage.PreserveAspect = true;
    photoImage.RaycastTarget = false;
    // Until the game screen gives it the level's photo it is the frame's white.
    area.Photo = &photoImage;

    RectTransform& layer = RectTransform::Create("ScratchLayer", card);
    // Same insets as the photo, so both are 820 - 2 * 20 = 780 on a side and scratched spots line
    // up with the picture below.
    layer.Stretch(PhotoInset, PhotoInset, PhotoInset, PhotoInset);
    ScratchCardManager& manager = ScratchCardManager::Create(layer);
    area.Manager = &manager;
    area.Card = manager.Card;
    area.Progress = manager.Progress;

    RectTransform& gauge =
        TopCentred("GaugeStrip", root, CardSide + GaugeGap, {CardSide - 20.0f, GaugeHeight});
    ScratchProgressControl& control = ScratchProgressControl::Create(gauge, manager);
    area.Control = &control;
    area.RefillButton = control.RefillButton;
    return area;
}

}  // namespace pw
