#pragma once

#include <memory>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/subscriptions.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class Animator;
class CanvasGroup;
class CanvasObject;
class Level;
class LocalizedText;
class RectTransform;
class ScratchCardManager;
class UIImage;

// The tutorial overlay of the game screen: it dims the screen, lifts the part
// the current lesson stage is about (the photo, the word board or the
// keyboard) above the dim, shows the stage's tip and points at the place to
// touch with an animated finger.
class TutorialControl : public Component {
public:
    // The three liftable parts of the screen.
    WeakRef<CanvasObject> Photo;
    WeakRef<CanvasObject> WordBoard;
    WeakRef<CanvasObject> DedicatedKeyboard;
    WeakRef<ScratchCardManager> ScratchManager;
    // The overlay's own root, shown while the tutorial is on screen.
    WeakRef<GameObject> Root;
    WeakRef<CanvasObject> TutorialTip;  // with its opacity group
    WeakRef<LocalizedText> TutorialTipText;
    WeakRef<UIImage> OverlayBackground;
    WeakRef<CanvasGroup> OverlayCg;
    WeakRef<RectTransform> FingerRt;
    WeakRef<Animator> FingerAnimator;  // "Scratching" and "Pointing"
    WeakRef<RectTransform> ScratchFingerCenterPoint;
    float AnimationDuration = 0.5f;

    bool ShowingSelectWordTutorial = false;

    // Once per component: the level, the control and its dim.
    void Setup(std::shared_ptr<Level> level);
    void RenderCurrentStage();
    // The daily puzzle's tip pointing at a word to select.
    void ShowSelectWordTutorial();
    void HideTutorial();
    // Puts the photo, board, keyboard and tip back at the normal order.
    void ReturnGameControls();
    bool IsSetUp() const { return _setUp; }
    bool IsVisible() const;
    void SetAnimationsOn(bool on) { _animationsOn = on; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Subscriptions _stageChanges;
    void SetOrder(const WeakRef<CanvasObject>& part, int order);
    void SetTipTerm(const char* term);
    void ShowTip();
    void HideControl();
    void FadeTipTo(float alpha);
    void ShowFinger(const char* trigger);
    void HideFinger();
    void MoveFinger(std::optional<Vector2> world);
    void ShowDim();
    Routine MoveFingerToPhotoLater();

    std::weak_ptr<Level> _level;
    float _initialDimAlpha = 1.0f;
    bool _animationsOn = true;
    bool _setUp = false;
};

}  // namespace pw
