/*
 * Builds the tip popup in code: a dim behind everything, and a card holding a shadow, a panel, a
 * lightbulb icon, the tip text and an OK button. The popup component is added last and is handed
 * weak references to the dim, the card and the tip's text. From then on the popup sets the tip's
 * term itself, and the button leads back into its OnClose.
 */
#include "frame/palette.h"
#include "frame/popup_controller.h"
#include "frame/ui_button.h"
#include "gameplay_ui/game_screen_style.h"
#include "gameplay_ui/tutorial_showcase_popup.h"
#include "platform/engine/construction_scope.h"
#include "platform/ui/fit_to_width.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

constexpr Color TipInk = Palette::PlumInk;

}  // namespace

TutorialShowcasePopup& BuildTutorialShowcasePopup(GameObject& popupsRoot) {
    ConstructionScope scope;
    RectTransform& root = RectTransform::Create("TutorialShowcasePopup", &popupsRoot);
    root.Stretch();
    root.Owner().AddComponent<FitToWidth>();

    RectTransform& backdrop = RectTransform::Create("Backdrop", root);
    // Negative insets carry the dim 8 units past each edge of the root.
    backdrop.Stretch(-8.0f, -8.0f, -8.0f, -8.0f);
    UIImage& dim = backdrop.Owner().AddComponent<UIImage>();
    dim.SetColor(Color(0.05f, 0.03f, 0.12f, 0.6f));

    // The tip card sits over the middle of the screen, clear of the hint row
    // and the refill button it points out.
    RectTransform& card = RectTransform::Create("Container", root);
    card.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    card.SetSizeDelta({860.0f, 380.0f});
    card.SetAnchoredPosition({0.0f, 120.0f});

    RectTransform& shadow = RectTransform::Create("Shadow", card);
    shadow.Stretch(-30.0f, -40.0f, -30.0f, -20.0f);
    UIImage& shadowImage = shadow.Owner().AddComponent<UIImage>();
    shadowImage.SetSprite(SpriteCache::SoftShadow(48, 30));
    shadowImage.Type = UIImage::ImageType::Sliced;
    shadowImage.SetColor(Color(0.0f, 0.0f, 0.0f, 0.35f));
    // The shadow reaches beyond the panel, so it must not catch touches on that rim.
    shadowImage.RaycastTarget = false;

    RectTransform& panel = RectTransform::Create("Panel", card);
    panel.Stretch();
    UIImage& panelImage = panel.Owner().AddComponent<UIImage>();
    panelImage.SetSprite(SpriteCache::RoundedRect(48));
    panelImage.Type = UIImage::ImageType::Sliced;

    RectTransform& icon = RectTransform::Create("Icon", card);
    icon.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    icon.SetSizeDelta({120.0f, 120.0f});
    // No offset from the top anchor, so the icon straddles the card's upper edge.
    icon.SetAnchoredPosition({0.0f, 0.0f});
    UIImage& iconImage = icon.Owner().AddComponent<UIImage>();
    iconImage.SetSprite("images/icons/lightbulb.png");
    iconImage.PreserveAspect = true;
    iconImage.RaycastTarget = false;

    RectTransform& tip = RectTransform::Create("Tip", card);
    // The insets leave 860 - 50 - 50 = 760 by 380 - 150 - 70 = 160 units for the text. The 150 at
    // the bottom clears the button, whose top is at 34 + 110 = 144.
    tip.Stretch(50.0f, 150.0f, 50.0f, 70.0f);
    Text& tipText = tip.Owner().AddComponent<Text>();
    tipText.FontPath = MediumFontPath();
    tipText.FontSize = 50;
    // A long translation shrinks from 50 down to 30 to stay inside the box.
    tipText.BestFit = true;
    tipText.MinFontSize = 30;
    tipText.MaxFontSize = 50;
    tipText.Alignment = TextAnchor::MiddleCenter;
    tipText.SetColor(TipInk);
    LocalizedText& tipTerm = tip.Owner().AddComponent<LocalizedText>();

    RectTransform& close = RectTransform::Create("Close", card);
    close.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // With the pivot on the lower edge, the 34 below is the gap between the button and the card's
    // bottom.
    close.SetPivot({0.5f, 0.0f});
    close.SetSizeDelta({320.0f, 110.0f});
    close.SetAnchoredPosition({0.0f, 34.0f});
    UIImage& closeImage = close.Owner().AddComponent<UIImage>();
    // Half of the button's height of 110, which makes its ends fully round; change both together.
    closeImage.SetSprite(SpriteCache::RoundedRect(55));
    closeImage.Type = UIImage::ImageType::Sliced;
    GradientEffect& closeGradient = close.Owner().AddComponent<GradientEffect>();
    closeGradient.Start = Color::FromBytes(120, 210, 110);
    closeGradient.End = Color::FromBytes(50, 150, 70);
    UIButton& closeButton = close.Owner().AddComponent<UIButton>();
    closeButton.SetTargetGraphic(&closeImage);
    RectTransform& label = RectTransform::Create("Label", close);
    label.Stretch(10.0f, 6.0f, 10.0f, 6.0f);
    Text& labelText = label.Owner().AddComponent<Text>();
    labelText.FontSize = 52;
    labelText.BestFit = true;
    labelText.MinFontSize = 28;
    labelText.MaxFontSize = 52;
    labelText.Alignment = TextAnchor::MiddleCenter;
    label.Owner().AddComponent<LocalizedText>().SetTerm("common/ok");

    TutorialShowcasePopup& popup = root.Owner().AddComponent<TutorialShowcasePopup>();
    popup.Background.Reset(&dim);
    popup.UIContainer.Reset(&card);
    // Equal to the alpha the dim was given above; keep the two in step.
    popup.BackgroundAlpha = 0.6f;
    popup.TipText.Reset(&tipTerm);
    // The click handler holds only a weak reference, so a press after the popup is destroyed does
    // nothing.
    WeakRef<TutorialShowcasePopup> popupRef(popup);
    closeButton.OnClick += [popupRef] {
        if (TutorialShowcasePopup* p = popupRef.Get()) p->OnClose();
    };
    if (auto* popups = GameObject::FindObjectOfType<PopupController>(true)) popups->AddPopup(popup);
    return popup;
}

}  // namespace pw
