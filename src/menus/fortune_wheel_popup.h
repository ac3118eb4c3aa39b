#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "frame/popup.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace pw {

class CanvasGroup;
class FortuneWheelItem;
class UIButton;
struct FortuneWheelReward;

// The prize wheel. One spin draws a prize by weight, turns the wheel so it
// stops inside that prize's sector while the pointer ticks ever slower, and
// then has the prize collected.
//
// Item k's sector centre lies (k + 1/2) sectors clockwise from the pointer
// with the wheel at rest, so turning the wheel counter-clockwise by that
// angle brings it under the pointer.
class FortuneWheelPopup : public Popup {
public:
    WeakRef<UIButton> SpinButton;
    WeakRef<CanvasGroup> SpinButtonCg;
    WeakRef<RectTransform> SpinHandleRt;
    std::vector<WeakRef<FortuneWheelItem>> FortuneWheelItems;
    WeakRef<RectTransform> RotationContainer;
    std::function<float(float)> RotationAnimationCurve;
    int RotationLoops = 4;
    float Duration = 5.0f;
    // Of half a sector: how far from its middle the wheel may stop.
    float AcceptableSectorShift = 0.8f;
    std::function<float(float)> HandleAnimationCurve;
    float HandleRotationAngle = 8.0f;
    float HandleRotationSpeed = 0.5f;  // seconds per swing

    PopupNames Id() const override { return PopupNames::FortuneWheel; }
    void OnShowing(const std::optional<PopupData>& inData) override;

    void OnSpin();

    // Degrees counter-clockwise from rest that put sector `index` of
    // `itemCount` under the pointer, `shift` degrees past its middle.
    static float StopAngle(int index, int itemCount, float shift);
    // The largest shift either way a stop may have.
    static float MaxShift(int itemCount, float acceptableSectorShift);
    // How many times the pointer swings during a spin of `duration`.
    static int HandleSwingCount(float duration, float handleRotationSpeed);

    // The last spin: the prize and the container's final rotation (whole turns included).
    const FortuneWheelReward* DrawnReward() const { return _reward; }
    std::optional<float> TargetRotation() const { return _targetRotation; }
    bool AnimationsOn() const { return _animationsOn; }
    void SetAnimationsOn(bool on) { _animationsOn = on; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SpinToAngle(float angle);
    void StartHandleTicking();
    void Collect();
    void StopAnimations();

    const FortuneWheelReward* _reward = nullptr;
    std::optional<float> _targetRotation;
    bool _animationsOn = true;
    bool _spinning = false;
    bool _backKeyWhenIdle = false;
    Tween _rotation;
    Tween _buttonFade;
    Sequence _handleSwing;
    Tween _handleSlowDown;
};

// Builds the popup under the popups' root: the wheel of eight sectors with
// their items, the pointer at the top and the spin button.
FortuneWheelPopup& BuildFortuneWheelPopup(GameObject& popupsRoot);

}  // namespace pw
