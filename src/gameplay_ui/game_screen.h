#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/hint_type.h"
#include "core/reward_type.h"
#include "frame/screen.h"
#include "platform/engine/date_time.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/engine/routine_handle.h"
#include "platform/engine/subscriptions.h"
#include "platform/engine/weak_ref.h"
#include "platform/render/texture.h"
#include "platform/tween/sequence.h"
#include "platform/ui/sprite.h"

namespace pw {

class Animator;
class CanvasGroup;
class CoinBalanceText;
class DedicatedKeyboard;
class HintButton;
class Image;
class Level;
class PraiseControl;
class RectTransform;
class ScratchProgressControl;
class ShowcasedControl;
class Text;
class TutorialControl;
class UIImage;
class WordBoard;

// The screen on which a level is played: title bar, the photo under the
// scratch layer with its gauge, the word board, the keyboard and the hint row.
// It assembles these every time it is shown, stages their entrance, runs the
// start-of-level popups, forwards the player's buttons to the game controller
// and nudges an idle player by bouncing the hint buttons.
class GameScreen : public Screen {
public:
    WeakRef<UIImage> BackgroundImage;
    WeakRef<UIImage> LevelPhoto;
    WeakRef<CanvasGroup> HintsPanelCg;
    // Reveal letter, remove letter, reveal word, shuffle.
    std::vector<WeakRef<HintButton>> HintButtons;
    WeakRef<Text> TitleText;
    WeakRef<GameObject> BackButtonContent;
    WeakRef<pw::TutorialControl> TutorialControl;
    WeakRef<RectTransform> WatchAdButton;
    WeakRef<Animator> WatchAdButtonAnimator;
    WeakRef<Text> WatchAdPriceText;
    WeakRef<Text> VideoNotAvailableText;
    // The notice's frame; it shows, hides and fades the notice when set.
    WeakRef<CanvasGroup> VideoNotAvailableNotice;
    WeakRef<pw::WordBoard> WordBoard;
    WeakRef<pw::DedicatedKeyboard> DedicatedKeyboard;
    WeakRef<pw::PraiseControl> PraiseControl;
    WeakRef<pw::ScratchProgressControl> ScratchProgressControl;
    // Handed to the effects controller with the parts above.
    WeakRef<ShowcasedControl> RefillButtonShowcasedControl;
    WeakRef<CoinBalanceText> CoinBalance;
    WeakRef<RectTransform> CoinsTarget;
    float InactivityCheckIntervalSeconds = 5.0f;
    float InactivityAnimationDeltaY = 20.0f;
    float InactivityAnimationDuration = 0.1f;
    // Seconds the rest of the scratch layer takes to fade once the last word is solved.
    float RevealDissolveSeconds = 0.5f;
    int InactivityAnimationLoops = 4;

    ScreenNames Id() const override { return ScreenNames::Game; }
    void Initialize() override;
    void Show(bool back, bool immediate) override;
    void GoBack() override;

    // The screen has finished its entrance and start-of-level popups.
    bool FinishedRendering() const { return _finishedRendering; }
    void UpdateLetters(bool initialUpdate);
    void UpdateHints();
    void UpdateLastActiveAt();
    void AnimateHintReward(RewardType type);
    HintButton* GetHintButton(HintType type) const;
    const std::shared_ptr<Level>& ShownLevel() const { return _currentLevel; }

    // Bound to the screen's buttons.
    void OnBack();
    void OnShop();
    void OnRevealLetter();
    void OnRemoveKeyboardLetter();
    void OnRevealSelectedWord();
    void OnShuffleLetters();
    void OnRefill();
    void OnWatchAd();
    void HideHints();
    void OnLevelCompleted();
    // The idle nudge.
    void AnimateHints();
    bool IsNoVideoNoticeAnimating() const { return _isAnimatingNoAdsAvailable; }
    // How many times the background was loaded (a new level changes it).
    int BackgroundLoads() const { return _backgroundLoads; }

    // A level's photo as a sprite; screens showing the same photo share its texture,
    // and its pixels are let go once the texture holds them.
    static std::shared_ptr<const Sprite> PhotoSprite(const Level& level);
    // Sizes the image so its picture covers its parent, proportions kept.
    static void CoverParent(UIImage& image);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine RenderAtEndOfFrame(bool back);
    Routine InactivityCheck(float interval, float limit);
    void UpdateRender(bool back);
    void UpdateBackground(const Level& level);
    void UpdatePhoto(const Level& level);
    void UpdateTitle();
    void FinishEntrance();
    void CompleteRender();
    void FinishRendering();
    void AnimateInactivity(RectTransform* button, Animator* animator, float direction);
    bool IsCurrentScreen() const;
    void SetNoticeVisible(bool visible, float alpha);
    static bool IsShowingPopups();

    std::shared_ptr<Level> _currentLevel;
    DateTime _lastActiveAt;
    bool _finishedRendering = false;
    bool _isAnimatingNoAdsAvailable = false;
    Sequence _noAdsAvailableAnimation;
    Sequence _entrance;
    RoutineHandle _render;
    std::string _photoName;
    int _backgroundLoads = 0;
    Subscriptions _gameEvents;
};

// Builds the game screen under the screens' root (a full-canvas object), with
// the scratch area, gauge, word board and keyboard of their own builders, the
// tutorial overlay and the praise; registers it with the screen controller and
// connects the effects controller when they exist.
GameScreen& BuildGameScreen(GameObject& screensRoot);

}  // namespace pw
