#pragma once

#include <optional>

#include "core/completed_level_info.h"
#include "frame/screen.h"
#include "platform/engine/math.h"
#include "platform/engine/weak_ref.h"
#include "platform/tween/sequence.h"

namespace pw {

class Button;
class CanvasGroup;
class LocalizedText;
class RectTransform;
class Text;
class UIImage;

// The screen after a solved level: its title, a banner, the uncovered photo,
// the word of a one-word level, the coins earned, the level-gift gauge and the
// gift itself once reached, then the next and shop buttons and a like/dislike
// rating of the level. With animations on everything arrives in one timed
// sequence; otherwise it is all shown at once.
class LevelCompletedScreen : public Screen {
public:
    // The completed level's picture behind everything.
    WeakRef<UIImage> BackgroundImage;
    WeakRef<Text> TitleText;
    WeakRef<CanvasGroup> BannerCg;
    WeakRef<LocalizedText> BannerText;
    WeakRef<GameObject> EarnedCoinsPanel;
    WeakRef<Text> EarnedCoinsText;
    WeakRef<UIImage> PhotoImage;
    WeakRef<CanvasGroup> PhotoCg;
    WeakRef<Text> WordText;
    WeakRef<CanvasGroup> WordCg;
    WeakRef<CanvasGroup> RewardPanelCg;
    WeakRef<RectTransform> RewardGaugeBar;  // its right anchor shows the progress
    WeakRef<Text> RewardCounterText;
    WeakRef<UIImage> GiftImage;
    WeakRef<RectTransform> GiftContainer;
    WeakRef<RectTransform> GiftTarget;
    WeakRef<RectTransform> CoinIcon;  // where the gift's coins fly from
    WeakRef<CanvasGroup> GiftRewardPanelCg;
    WeakRef<Text> GiftRewardText;
    WeakRef<Button> NextButton;
    WeakRef<CanvasGroup> NextButtonCg;
    WeakRef<LocalizedText> NextButtonText;
    WeakRef<CanvasGroup> ShopButtonCg;
    WeakRef<CanvasGroup> RatePanelCg;
    WeakRef<GameObject> RatePromptText;
    WeakRef<GameObject> LikeButton;
    WeakRef<GameObject> DislikeButton;
    WeakRef<GameObject> ThanksPanel;

    float AnimationDuration = 0.5f;  // D
    float AnimationDelay = 0.5f;     // A
    float GiftIconScale = 1.5f;
    float ThanksSeconds = 2.0f;

    ScreenNames Id() const override { return ScreenNames::LevelCompleted; }
    void Initialize() override;
    void Show(bool back, bool immediate) override;

    void UpdateRender();
    void StartAnimation();
    void CompleteRender();
    void OnNext();
    void OnShop();
    void OnLikeLevel() { OnRateLevel(true); }
    void OnDislikeLevel() { OnRateLevel(false); }
    void OnRateLevel(bool liked);

    bool FinishedRendering() const { return _finishedRendering; }
    const std::optional<pw::CompletedLevelInfo>& Info() const { return _info; }
    // The running presentation (inactive once it has completed).
    const Sequence& Presentation() const { return _presentation; }
    // The gift reached on this completion: it pops in the presentation.
    bool ShowsGift() const;

protected:
    void OnDestroy() override;

private:
    void UpdateTitle();
    void UpdateBackground();
    void UpdatePhoto();
    void PrepareRewardPanel();
    void PrepareNextButton();
    void AppendGift(Sequence& sequence);
    void HideForAnimation(const WeakRef<CanvasGroup>& group);
    void ReleaseScratchImage();
    void TryShowDailyPuzzleUnlocked();
    void SetGauge(float progress);
    void SetCounter(int completed);

    std::optional<pw::CompletedLevelInfo> _info;
    bool _finishedRendering = false;
    Vector2 _giftContainerPosition;
    Sequence _presentation;
};

// Builds the screen under the screens' root (a full-canvas object) and
// registers it with the screen controller when one exists.
LevelCompletedScreen& BuildLevelCompletedScreen(GameObject& screensRoot);

}  // namespace pw
