/*
 * Runs one spin of the prize wheel, from the draw to the payout. OnShowing puts the popup back at
 * rest and fills the faces from the settings; OnSpin then draws a prize, finds its sector and
 * starts two animations of equal length, the wheel's turn and the pointer's slow-down. The end of
 * the slow-down, not of the turn, leads to Collect, which pays the prize held in _reward. With
 * animations off, OnSpin goes straight to Collect.
 */
#include "menus/fortune_wheel_popup.h"

#include <cmath>

#include "core/effects_settings.h"
#include "core/fortune_wheel_reward.h"
#include "core/game_settings.h"
#include "features/feature_context.h"
#include "features/fortune_wheel_controller.h"
#include "features/media_controller.h"
#include "frame/ui_button.h"
#include "gameplay_ui/ui_controller.h"
#include "menus/fortune_wheel_item.h"
#include "platform/engine/random.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace pw {

namespace {

void PlaySound(Sfx sfx) {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(sfx);
}

}  // namespace

float FortuneWheelPopup::StopAngle(int index, int itemCount, float shift) {
    float sector = 360.0f / static_cast<float>(itemCount);
    // Sector 3 of 8 with no shift gives 45 * 4 - 22.5 = 157.5 degrees, the middle of that sector.
    return sector * static_cast<float>(index + 1) - sector / 2.0f + shift;
}

float FortuneWheelPopup::MaxShift(int itemCount, float acceptableSectorShift) {
    // With 8 sectors and 0.8 this is 0.8 * 45 / 2 = 18 degrees, which leaves 4.5 degrees to the
    // sector's edge. A value above 1 could stop the wheel in a neighbour's sector.
    return acceptableSectorShift * (360.0f / static_cast<float>(itemCount)) / 2.0f;
}

int FortuneWheelPopup::HandleSwingCount(float duration, float handleRotationSpeed) {
    if (handleRotationSpeed <= 0.0f) return 0;
    // One loop of the pointer (out, across, back) takes twice the swing time, so 5 seconds at 0.5
    // give 5 loops. The guard above keeps a zero speed from dividing.
    return static_cast<int>(std::lround(duration / (2.0f * handleRotationSpeed)));
}

void FortuneWheelPopup::Awake() {
    _backKeyWhenIdle = CanBeHiddenByBackButton;
}

void FortuneWheelPopup::Start() {
    // When the setting has no value the flag stays as it was.
    if (std::optional<bool> on = EffectsSettings::Animations()) _animationsOn = *on;
}

void FortuneWheelPopup::OnShowing(const std::optional<PopupData>& inData) {
    (void)inData;
    // Must come before the resets below: a tween left from an earlier showing would go on writing
    // the rotations and the alpha.
    StopAnimations();
    _spinning = false;
    _reward = nullptr;
    _targetRotation.reset();
    // A spin turns this flag off and Collect leaves it off, so each showing puts back the value
    // saved in Awake.
    CanBeHiddenByBackButton = _backKeyWhenIdle;
    if (UIButton* button = SpinButton.Get()) button->SetInteractable(true);
    if (CanvasGroup* group = SpinButtonCg.Get()) group->Alpha = 1.0f;
    if (RectTransform* container = RotationContainer.Get()) container->SetRotation(0.0f);
    if (RectTransform* handle = SpinHandleRt.Get()) handle->SetRotation(0.0f);

    const std::vector<FortuneWheelReward>& rewards = FeatureContext::Settings().FortuneWheelRewards;
    UIController* effects = UIController::TryInstance();
    for (std::size_t i = 0; i < FortuneWheelItems.size(); ++i) {
        FortuneWheelItem* item = FortuneWheelItems[i].Get();
        if (item == nullptr) continue;
        bool shown = i < rewards.size();
        // Faces without a prize in the settings are hidden, but their sectors still count in the
        // angles.
        item->Owner().SetActive(shown);
        if (!shown) continue;
        item->UpdateRender(
            rewards[i], effects != nullptr ? effects->GetRewardSprite(rewards[i].Type) : nullptr);
    }
}

void FortuneWheelPopup::OnSpin() {
    if (_spinning) return;
    PlaySound(Sfx::CommonTap);
    PlaySound(Sfx::FortuneWheelSpin);
    if (UIButton* button = SpinButton.Get()) button->SetInteractable(false);
    if (CanvasGroup* group = SpinButtonCg.Get(); group != nullptr && _animationsOn) {
        _buttonFade = group->DOFade(0.0f, 0.5f);
    }
    FortuneWheelController* wheel = FortuneWheelController::TryInstance();
    if (wheel == nullptr) return;
    _reward = wheel->GetRandomReward();
    const std::vector<FortuneWheelReward>& rewards = FeatureContext::Settings().FortuneWheelRewards;
    std::optional<int> index;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // Compared by address, so the draw must return a pointer into this same list. Two prizes
        // with equal contents still keep their own sectors.
        if (&rewards[i] == _reward) index = static_cast<int>(i);
    }
    // Nothing drawn (no prize has any weight): the button stays off, nothing is paid.
    if (!index) return;
    _spinning = true;
    // Closing half-way would hide the prize being paid.
    CanBeHiddenByBackButton = false;
    // The angles follow the number of faces on the wheel, not the number of prizes; the floor of 1
    // keeps the division valid for an empty wheel.
    int itemCount = std::max(1, static_cast<int>(FortuneWheelItems.size()));
    float maxShift = MaxShift(itemCount, AcceptableSectorShift);
    float shift = Random::Range(-maxShift, maxShift);
    if (!_animationsOn) {
        Collect();
        return;
    }
    SpinToAngle(StopAngle(*index, itemCount, shift));
}

void FortuneWheelPopup::SpinToAngle(float angle) {
    RectTransform* container = RotationContainer.Get();
    if (RectTransform* handle = SpinHandleRt.Get()) handle->SetRotation(0.0f);
    // Whole turns only lengthen the way: 157.5 degrees with 4 loops ends at 1597.5, which looks
    // the same as 157.5.
    _targetRotation = angle + 360.0f * static_cast<float>(RotationLoops);
    if (container != nullptr) {
        container->SetRotation(0.0f);
        // The tween holds the container weakly, so a step after the container is gone does
        // nothing.
        WeakRef<RectTransform> target(container);
        _rotation = Tween::Float(0.0f, *_targetRotation, Duration, [target](float degrees) {
            if (RectTransform* rect = target.Get()) rect->SetRotation(degrees);
        });
        if (RotationAnimationCurve) _rotation.SetEase(RotationAnimationCurve);
        _rotation.SetTarget(container);
    }
    // Runs even without a container, because the payout hangs on the pointer's slow-down.
    StartHandleTicking();
}

void FortuneWheelPopup::StartHandleTicking() {
    RectTransform* handle = SpinHandleRt.Get();
    float speed = HandleRotationSpeed;
    _handleSwing = Sequence::Create();
    if (handle != nullptr) {
        // The half-length first and last legs keep the pace even: 8 degrees in 0.25 seconds, 16 in
        // 0.5, then 8 in 0.25.
        _handleSwing
            .Append(handle->DORotate(-HandleRotationAngle, speed * 0.5f).SetEase(Ease::Linear))
            .Append(handle->DORotate(HandleRotationAngle, speed).SetEase(Ease::Linear))
            .Append(handle->DORotate(0.0f, speed * 0.5f).SetEase(Ease::Linear));
        // At full speed the loops fill about the whole spin, so the slowed swing does not run out
        // before the wheel rests.
        _handleSwing.SetLoops(HandleSwingCount(Duration, speed), LoopType::Restart)
            .SetTarget(handle);
    }
    // The ticks slow down with the wheel; when they have stopped the prize is paid.
    _handleSlowDown =
        Tween::To([this] { return _handleSwing.IsActive() ? _handleSwing.TimeScale() : 0.0f; },
                  [this](float scale) { _handleSwing.SetTimeScale(scale); }, 0.0f, Duration);
    if (HandleAnimationCurve) _handleSlowDown.SetEase(HandleAnimationCurve);
    _handleSlowDown.SetTarget(this).OnComplete([this] { Collect(); });
}

void FortuneWheelPopup::Collect() {
    _handleSwing.Kill();
    _spinning = false;
    // _reward is kept after the payout, so DrawnReward still reports it until the next spin or
    // showing.
    if (_reward == nullptr) return;
    // Shows the collect popup, which closes this one; the wheel's own popup
    // needs the wheel.
    if (FortuneWheelController* wheel = FortuneWheelController::Instance())
        wheel->CollectReward(*_reward);
}

void FortuneWheelPopup::StopAnimations() {
    _rotation.Kill();
    _buttonFade.Kill();
    _handleSwing.Kill();
    _handleSlowDown.Kill();
}

}  // namespace pw
