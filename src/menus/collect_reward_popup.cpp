/*
 * Shows one reward passed in as popup data and plays its effect on collect. OnShowing clears the
 * state of the last showing and reads the reward, UpdateRender fills the widgets, and OnCollect
 * picks the effect and closes the popup. No balance is changed here.
 */
#include "menus/collect_reward_popup.h"

#include <string>

#include "core/fortune_wheel_reward.h"
#include "core/localization_controller.h"
#include "features/media_controller.h"
#include "gameplay_ui/ui_controller.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so both types
// can be tried in turn. The match is exact, and any other content gives no reward.
std::optional<Reward> AsReward(const std::any& value) {
    if (const auto* reward = std::any_cast<Reward>(&value)) return *reward;
    if (const auto* prize = std::any_cast<FortuneWheelReward>(&value)) {
        return Reward{prize->Type, prize->Amount};
    }
    return std::nullopt;
}

UIController* Effects() {
    return UIController::TryInstance();
}

}  // namespace

void CollectRewardPopup::Start() {
    if (UIController* effects = Effects()) _animationsOn = effects->AnimationsOn();
}

void CollectRewardPopup::OnShowing(const std::optional<PopupData>& inData) {
    // The popup can be shown again, and _collecting is cleared only here; without this the next
    // collect would be ignored.
    _collecting = false;
    _reward.reset();
    if (inData && !inData->empty()) _reward = AsReward((*inData)[0]);
    UpdateRender();
}

void CollectRewardPopup::UpdateRender() {
    // Without a reward the widgets keep what they showed before.
    if (!_reward) return;
    if (Text* amount = AmountText.Get()) amount->SetText(std::to_string(_reward->Amount));
    if (UIImage* icon = RewardIcon.Get()) {
        if (UIController* effects = Effects())
            icon->SetSprite(effects->GetRewardSprite(_reward->Type));
    }
    Text* joke = JokeText.Get();
    if (joke == nullptr) return;
    LocalizationController* localization = LocalizationController::TryInstance();
    std::string text =
        localization != nullptr ? localization->GetRewardJokeText(_reward->Type) : std::string();
    // An empty joke hides its object, and a later reward with a joke switches it on again.
    joke->Owner().SetActive(!text.empty());
    if (!text.empty()) joke->SetText(text);
}

void CollectRewardPopup::OnCollect() {
    // A second tap while the coins fly or the popup shrinks would pay the show twice.
    if (_collecting) return;
    _collecting = true;
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(Sfx::CommonTap);
    // Covers a missing reward as well as one that is not coins, so the reward handed to
    // AnimateHintReward may be empty. The popup closes without a delay.
    if (!_reward || _reward->Type != RewardType::Coins) {
        if (_animationsOn) {
            if (UIController* effects = Effects()) effects->AnimateHintReward(_reward);
        }
        Hide();
        return;
    }
    if (!_animationsOn) {
        Hide();
        return;
    }
    if (UIController* effects = Effects()) {
        // The coins start at the reward icon, or at the popup itself if there is no icon.
        Vector2 from = RewardIcon ? RewardIcon->GetRectTransform().Position()
                                  : Owner().GetRectTransform()->Position();
        effects->AnimateCoins(_reward->Amount, from, nullptr, 0.0f, NextCoinDelay,
                              CoinFlightSeconds);
    }
    // The delay runs even without a UIController. Until it ends the popup stays open, and
    // _collecting blocks more taps.
    Invoke([this] { Hide(); }, HideDelayAfterCoins);
}

}  // namespace pw
