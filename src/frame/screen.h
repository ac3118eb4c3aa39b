#pragma once

#include "core/screen_names.h"
#include "frame/screen_transition_info.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/weak_ref.h"
#include "platform/tween/tween.h"

namespace pw {

class Canvas;
class CanvasGroup;
class RectTransform;
class UIImage;

// Base of the five full screens. A screen is always active; it is hidden by
// its group's opacity and touch blocking. It fits its root panel into the
// safe area (and above the bottom banner when it carries one) and runs its
// fade or swipe transitions for the screen controller.
class Screen : public Component {
public:
    bool HasBannerOnIt = false;
    ScreenTransitionInfo ShowTransition;
    ScreenTransitionInfo HideTransition;
    bool AdjustSafeArea = true;
    WeakRef<UIImage> Background;  // may be absent
    Color BackgroundColor = Color::White();
    bool ShowAlbumBackground = false;
    WeakRef<GameObject> AlbumBackground;  // the shared album backdrop
    bool IsBackgroundVfxOn = false;

    // A screen being shown asks for its ambient effect (on or off); the effects
    // controller follows.
    static inline Event<ScreenNames, bool> OnBackgroundVfxRequested;

    virtual ScreenNames Id() const = 0;
    // Once, from the screen controller at start-up.
    virtual void Initialize();
    virtual void Show(bool back, bool immediate);
    virtual void Hide(bool back, bool immediate);
    // What the back key does on this screen.
    virtual void GoBack() {}

    void AdjustScreen();
    // The device safe area in pixels.
    Rect GetSafeArea() const;
    void SetVisibility(bool visible);
    // Both the interactable and the touch-blocking switch of the group.
    void SetInteractivity(bool interactive);
    void SetBannerVisibility();
    void UpdateBackgroundVfx();

    // The group (added when missing), root panel (the object's own rectangle
    // when none is set) and canvas of the screen.
    CanvasGroup& Group();
    RectTransform& RootPanel();
    void SetRootPanel(RectTransform* panel);
    Canvas* GetCanvas() const;

    bool AnimationsOn() const { return _animationsOn; }
    // The copy of the game's animations switch (tests and the start step set it).
    void SetAnimationsOn(bool on) { _animationsOn = on; }
    bool IsTransitionRunning() const { return _transition.IsActive(); }

protected:
    // The start step: copies the animations switch.
    void Start() override;
    // The bottom banner's height in pixels, kept clear by screens that carry it.
    virtual float BannerHeightInPixels() const;

private:
    void Transition(const ScreenTransitionInfo& info, bool back, bool immediate, bool show);

    WeakRef<RectTransform> _rootPanel;
    bool _animationsOn = true;
    Tween _transition;
};

}  // namespace pw
