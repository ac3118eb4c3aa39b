#pragma once

#include <optional>

#include "core/reward.h"
#include "frame/popup.h"

namespace pw {

class Text;
class UIImage;

// Shows a reward the game has already credited (a rewarded video, a wheel
// prize) and, on collect, flies its coins to the counter or plays the hint
// effect before closing.
class CollectRewardPopup : public Popup {
public:
    static constexpr float CoinFlightSeconds = 0.5f;
    static constexpr float NextCoinDelay = 0.1f;
    // The popup stays up while the first coins fly.
    static constexpr float HideDelayAfterCoins = 0.5f;

    WeakRef<Text> AmountText;
    WeakRef<UIImage> RewardIcon;
    WeakRef<Text> JokeText;

    PopupNames Id() const override { return PopupNames::CollectReward; }
    void OnShowing(const std::optional<PopupData>& inData) override;
    void OnBackgroundClicked() override { OnCollect(); }

    void OnCollect();

    const std::optional<Reward>& ShownReward() const { return _reward; }
    bool AnimationsOn() const { return _animationsOn; }
    void SetAnimationsOn(bool on) { _animationsOn = on; }

protected:
    void Start() override;

private:
    void UpdateRender();

    std::optional<Reward> _reward;
    bool _animationsOn = true;
    bool _collecting = false;
};

CollectRewardPopup& BuildCollectRewardPopup(GameObject& popupsRoot);

}  // namespace pw
