/*
 * Fits a screen's panel into the usable part of the canvas and shows or hides the screen by
 * opacity, touch blocking and an optional fade or swipe. Show and Hide both go through Transition,
 * which differs only in the settings and the direction it is given. An animated transition holds
 * the screen controller's busy flag until its completion callback releases it, while an instant
 * one settles everything before returning.
 */
#include "frame/screen.h"

#include <optional>

#include "core/effects_settings.h"
#include "frame/banner_host.h"
#include "frame/screen_controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_metrics.h"
#include "platform/ui/ui_image.h"

namespace pw {

// Never returns a missing group: the first call adds one to the object and later calls find it.
CanvasGroup& Screen::Group() {
    CanvasGroup* group = Owner().GetComponent<CanvasGroup>();
    if (group == nullptr) group = &Owner().AddComponent<CanvasGroup>();
    return *group;
}

// Falls back to the screen's own rectangle when no panel was set or the set one is gone, adding a
// rectangle if necessary.
RectTransform& Screen::RootPanel() {
    if (RectTransform* panel = _rootPanel.Get()) return *panel;
    RectTransform* own = Owner().GetRectTransform();
    if (own == nullptr) own = &Owner().AddComponent<RectTransform>();
    return *own;
}

void Screen::SetRootPanel(RectTransform* panel) {
    _rootPanel.Reset(panel);
}

Canvas* Screen::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

void Screen::Start() {
    // Until the effects controller decided (the gallery, tests) the switch keeps its value.
    if (std::optional<bool> on = EffectsSettings::Animations()) _animationsOn = *on;
}

void Screen::Initialize() {
    AdjustScreen();
}

float Screen::BannerHeightInPixels() const {
    BannerHost* host = BannerHost::Current();
    return host != nullptr ? host->BannerHeightInPixels() : 0.0f;
}

Rect Screen::GetSafeArea() const {
    return ScreenMetrics::SafeArea();
}

void Screen::AdjustScreen() {
    Canvas* canvas = GetCanvas();
    Rect canvasPixels = canvas != nullptr
                            ? canvas->PixelRect()
                            : Rect{0.0f, 0.0f, ScreenMetrics::Width(), ScreenMetrics::Height()};
    // The sizes are divisors below, so an empty canvas leaves the panel as it was.
    if (canvasPixels.width <= 0.0f || canvasPixels.height <= 0.0f) return;
    Rect reference = AdjustSafeArea ? GetSafeArea() : canvasPixels;
    Vector2 min = reference.Position();
    // The banner's height is read once here, so a later change in it needs another AdjustScreen
    // call.
    if (HasBannerOnIt) min.y += BannerHeightInPixels();
    Vector2 max = reference.Position() + reference.Size();
    RectTransform& panel = RootPanel();
    // Anchors are fractions of the canvas. On a 1000 x 2000 canvas with a safe area from y 100 to
    // 1900 and a banner of 150, the panel spans 250 / 2000 = 0.125 to 1900 / 2000 = 0.95.
    panel.SetAnchors({min.x / canvasPixels.width, min.y / canvasPixels.height},
                     {max.x / canvasPixels.width, max.y / canvasPixels.height});
    // With zero offsets the panel's edges lie exactly on its anchors.
    panel.SetOffsetMin({0.0f, 0.0f});
    panel.SetOffsetMax({0.0f, 0.0f});
}

void Screen::SetVisibility(bool visible) {
    Group().Alpha = visible ? 1.0f : 0.0f;
}

void Screen::SetInteractivity(bool interactive) {
    CanvasGroup& group = Group();
    group.Interactable = interactive;
    group.BlocksRaycasts = interactive;
}

void Screen::SetBannerVisibility() {
    BannerHost* host = BannerHost::Current();
    if (host == nullptr) return;
    if (HasBannerOnIt) {
        host->ShowBannerAd(BannerPosition::Bottom);
    } else {
        host->HideBannerAd();
    }
}

void Screen::UpdateBackgroundVfx() {
    OnBackgroundVfxRequested(Id(), IsBackgroundVfxOn);
}

void Screen::Show(bool back, bool immediate) {
    if (UIImage* background = Background.Get()) background->SetColor(BackgroundColor);
    if (GameObject* album = AlbumBackground.Get()) album->SetActive(ShowAlbumBackground);
    UpdateBackgroundVfx();
    Transition(ShowTransition, back, immediate, true);
    // Only showing touches the banner; a screen being hidden leaves that to the one that replaces
    // it.
    SetBannerVisibility();
}

void Screen::Hide(bool back, bool immediate) {
    Transition(HideTransition, back, immediate, false);
}

void Screen::Transition(const ScreenTransitionInfo& info, bool back, bool immediate, bool show) {
    // A transition still running on this screen ends first (its end state and
    // its release of the busy flag), so the new one starts from a settled panel.
    if (_transition.IsActive()) _transition.Complete();
    ScreenController* controller = ScreenController::TryInstance();
    bool instant = !info.Animate || immediate;
    // A flag that is already set stays set, so an instant transition here cannot release it while
    // another screen is still animating.
    if (controller != nullptr && !controller->IsBusy()) {
        controller->SetBusy(instant ? false : _animationsOn);
    }
    RectTransform& panel = RootPanel();
    if (instant || !_animationsOn) {
        // A panel left aside by an earlier swipe comes back into place.
        if (show) panel.SetAnchoredPosition({0.0f, panel.AnchoredPosition().y});
        SetVisibility(show);
        SetInteractivity(show);
        return;
    }
    CanvasGroup& group = Group();
    group.Alpha = 1.0f;
    // Set before the animation starts, so a screen on its way out stops taking touches at once.
    SetInteractivity(show);
    // Looks the controller up again when the animation ends, since it may no longer exist by then.
    auto finish = [] {
        if (ScreenController* c = ScreenController::TryInstance()) c->SetBusy(false);
    };
    if (info.AnimationType == ScreenTransitionAnimationType::Fade) {
        if (show) panel.SetAnchoredPosition({0.0f, panel.AnchoredPosition().y});
        group.Alpha = show ? 0.0f : 1.0f;
        _transition = group.DOFade(show ? 1.0f : 0.0f, info.AnimationDuration);
        _transition.OnComplete([this, show, finish] {
            SetVisibility(show);
            SetInteractivity(show);
            finish();
        });
    } else {
        float width = panel.GetRect().width;
        // Going forward, screens move left: at a width of 1080 the new one travels from 1080 to 0
        // and the old one from 0 to -1080. Going back mirrors both.
        float direction = back ? -1.0f : 1.0f;
        float from = show ? width * direction : 0.0f;
        float to = show ? 0.0f : -width * direction;
        panel.SetAnchoredPosition({from, panel.AnchoredPosition().y});
        _transition = panel.DOAnchorPosX(to, info.AnimationDuration);
        _transition.OnComplete([this, show, finish] {
            // A swiped-out panel stays beside the view, so the group is made transparent here. A
            // shown one needs nothing more, as its opacity and touch state were set before the
            // swipe.
            if (!show) {
                Group().Alpha = 0.0f;
                SetInteractivity(false);
            }
            finish();
        });
    }
    if (info.AnimationCurve) {
        _transition.SetEase(info.AnimationCurve);
    } else {
        _transition.SetEase(Ease::Linear);
    }
    _transition.SetTarget(this);
}

}  // namespace pw
