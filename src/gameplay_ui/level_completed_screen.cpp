/*
 * Presents the result of a finished level from the info the game controller holds. UpdateRender
 * puts the parts into their starting state, hidden or one step behind when animations are on, and
 * then either StartAnimation builds one tween sequence or CompleteRender runs at once. Both paths
 * end in CompleteRender, which sets _finishedRendering; until then OnNext and OnShop ignore taps.
 * Sequence callbacks capture this, so the sequence is killed before a new render and on
 * destruction.
 */
#include "gameplay_ui/level_completed_screen.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "core/album.h"
#include "core/analytics.h"
#include "core/game_controller.h"
#include "core/level.h"
#include "core/level_save.h"
#include "core/level_title.h"
#include "core/localization_controller.h"
#include "core/word.h"
#include "features/daily_puzzle_controller.h"
#include "features/media_controller.h"
#include "features/rate_controller.h"
#include "frame/popup_controller.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/game_screen.h"
#include "gameplay_ui/ui_controller.h"
#include "platform/engine/clock.h"
#include "platform/services/common_logger.h"
#include "platform/services/culture.h"
#include "platform/services/text.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace pw {

namespace {

void Play(Sfx sfx) {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(sfx);
}

void SetShown(const WeakRef<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// A missing group still takes up the same time, so the steps after it keep their place in the
// sequence.
Tween FadeIn(CanvasGroup* group, float duration) {
    if (group == nullptr) return Tween::DelayedCall(duration, [] {});
    return group->DOFade(1.0f, duration);
}

}  // namespace

// Remembers where the gift rests in the layout. AppendGift moves it away, and PrepareRewardPanel
// puts it back from this value on the next render.
void LevelCompletedScreen::Initialize() {
    Screen::Initialize();
    if (RectTransform* gift = GiftContainer.Get())
        _giftContainerPosition = gift->AnchoredPosition();
}

// Coming back to this screen, for example from the shop, leaves it as it was and does not replay
// the presentation.
void LevelCompletedScreen::Show(bool back, bool immediate) {
    Screen::Show(back, immediate);
    if (!back) UpdateRender();
}

void LevelCompletedScreen::OnDestroy() {
    _presentation.Kill();
}

// The gift is due once the counter reaches its goal: with Required at 5, Completed 5 gives true
// and 4 gives false. Daily puzzles do not show it.
bool LevelCompletedScreen::ShowsGift() const {
    return _info && _info->CompletedLevel && !_info->CompletedLevel->IsDailyPuzzle &&
           _info->RewardInfo && _info->RewardInfo->Completed >= _info->RewardInfo->Required;
}

// Sets full opacity when animations are off, so the same call prepares both modes.
void LevelCompletedScreen::HideForAnimation(const WeakRef<CanvasGroup>& group) {
    if (CanvasGroup* g = group.Get()) g->Alpha = AnimationsOn() ? 0.0f : 1.0f;
}

// ---- Rendering ---------------------------------------------------------------

void LevelCompletedScreen::UpdateRender() {
    // An earlier sequence must stop before the parts are reset, or its tweens and callbacks would
    // go on changing them during the new render.
    _presentation.Kill();
    _finishedRendering = false;
    GameController* game = GameController::TryInstance();
    if (game == nullptr || !game->CompletedLevelInfo() ||
        !game->CompletedLevelInfo()->CompletedLevel) {
        // Without a completed level _finishedRendering stays false, so the next and shop buttons
        // do nothing.
        _info.reset();
        return;
    }
    _info = game->CompletedLevelInfo();
    const Level& level = *_info->CompletedLevel;

    UpdateBackground();
    UpdateTitle();
    HideForAnimation(ShopButtonCg);

    HideForAnimation(BannerCg);
    bool albumCompleted =
        !level.IsDailyPuzzle && level.Album != nullptr && level.Album->Completed();
    if (LocalizedText* banner = BannerText.Get()) {
        banner->SetTerm(albumCompleted ? "levelcompleted/album-completed"
                                       : "levelcompleted/level-completed");
    }

    SetShown(EarnedCoinsPanel, _info->EarnedCoins > 0);
    if (Text* earned = EarnedCoinsText.Get())
        earned->SetText(fmt::format("+{}", _info->EarnedCoins));

    UpdatePhoto();
    HideForAnimation(PhotoCg);

    // The word is shown just for a level with a single word; otherwise its object is switched off,
    // and fading its group has no visible effect.
    bool oneWord = level.Words.size() == 1;
    if (Text* word = WordText.Get()) {
        word->Owner().SetActive(oneWord);
        if (oneWord) {
            // Upper-casing depends on the language, so the active culture does it and not a plain
            // byte-wise conversion.
            Culture culture = LocalizationController::ActiveCulture();
            word->SetText(culture.ToUpper(ToUtf8(level.Words.front().Value)));
        }
    }
    HideForAnimation(WordCg);

    PrepareRewardPanel();
    PrepareNextButton();

    HideForAnimation(RatePanelCg);
    SetShown(RatePromptText, true);
    SetShown(LikeButton, true);
    SetShown(DislikeButton, true);
    SetShown(ThanksPanel, false);

    // Starts last, because the tweens begin from the alphas, gauge and positions set above.
    if (AnimationsOn()) {
        StartAnimation();
    } else {
        CompleteRender();
    }
}

void LevelCompletedScreen::UpdateTitle() {
    Text* title = TitleText.Get();
    if (title == nullptr || !_info) return;
    // A title that cannot be built is logged and the old text stays; the rest of the screen still
    // renders.
    try {
        title->SetText(LevelTitle(*_info->CompletedLevel));
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(
            fmt::format("Could not set LevelCompletedScreen Title Text: {}", e.what()));
    }
}

void LevelCompletedScreen::UpdateBackground() {
    UIImage* image = BackgroundImage.Get();
    GameController* game = GameController::TryInstance();
    if (image == nullptr || game == nullptr || !_info) return;
    const Level& level = *_info->CompletedLevel;
    image->SetSprite(SpriteCache::Load(level.BackgroundSprite(game->ContentData())));
    image->SetColor(level.BackgroundSpriteColor(game->ContentData()));
    GameScreen::CoverParent(*image);
}

void LevelCompletedScreen::UpdatePhoto() {
    UIImage* image = PhotoImage.Get();
    GameController* game = GameController::TryInstance();
    if (game == nullptr || !_info) return;
    if (image != nullptr) image->SetSprite(GameScreen::PhotoSprite(*_info->CompletedLevel));
}

// The right anchor is a share of the track's width, so 0.4 fills 40 percent of it. The vertical
// anchor is kept.
void LevelCompletedScreen::SetGauge(float progress) {
    if (RectTransform* bar = RewardGaugeBar.Get()) {
        bar->SetAnchorMax({progress, bar->AnchorMax().y});
    }
}

void LevelCompletedScreen::SetCounter(int completed) {
    if (Text* counter = RewardCounterText.Get(); counter != nullptr && _info && _info->RewardInfo) {
        counter->SetText(fmt::format("{}/{}", completed, _info->RewardInfo->Required));
    }
}

// Needs _info to hold a level. With animations on, the gauge and counter start one level back so
// that this completion can be seen arriving: for Completed 3 of 5 the counter reads 2/5 here and
// 3/5 after the gauge has grown.
void LevelCompletedScreen::PrepareRewardPanel() {
    const Level& level = *_info->CompletedLevel;
    if (level.IsDailyPuzzle || !_info->RewardInfo) {
        if (CanvasGroup* panel = RewardPanelCg.Get()) panel->Alpha = 0.0f;
        return;
    }
    const RewardInfo& reward = *_info->RewardInfo;
    // Undoes what AppendGift did to the gift in an earlier presentation: the icon faded out, and
    // its container was enlarged and moved.
    if (UIImage* gift = GiftImage.Get()) gift->SetColor(gift->GetColor().WithAlpha(1.0f));
    if (RectTransform* container = GiftContainer.Get()) {
        container->SetAnchoredPosition(_giftContainerPosition);
        container->SetLocalScale(1.0f);
    }
    if (AnimationsOn()) {
        HideForAnimation(RewardPanelCg);
        SetGauge(reward.GetProgress(reward.Completed - 1));
        SetCounter(reward.Completed - 1);
    } else {
        if (CanvasGroup* panel = RewardPanelCg.Get()) panel->Alpha = 1.0f;
        SetGauge(reward.GetProgress(reward.Completed));
        SetCounter(reward.Completed);
    }
    CanvasGroup* giftPanel = GiftRewardPanelCg.Get();
    if (giftPanel == nullptr) return;
    // Below the goal the coin panel is switched off entirely; ShowsGift is false then, and
    // AppendGift is not called.
    if (reward.Completed < reward.Required) {
        giftPanel->Owner().SetActive(false);
        return;
    }
    giftPanel->Owner().SetActive(true);
    HideForAnimation(GiftRewardPanelCg);
    if (Text* coins = GiftRewardText.Get()) coins->SetText(std::to_string(reward.Reward));
}

// Sets the button's state and its label. With animations on it starts transparent and not
// interactable, and StartAnimation brings it back.
void LevelCompletedScreen::PrepareNextButton() {
    if (AnimationsOn()) {
        if (Button* next = NextButton.Get()) next->SetInteractable(false);
        if (CanvasGroup* group = NextButtonCg.Get()) group->Alpha = 0.0f;
    } else {
        if (Button* next = NextButton.Get()) next->SetInteractable(true);
        if (CanvasGroup* group = NextButtonCg.Get()) group->Alpha = 1.0f;
    }
    LocalizedText* label = NextButtonText.Get();
    if (label == nullptr) return;
    const Level& level = *_info->CompletedLevel;
    // Daily puzzles and a last level without a successor get the plain label; otherwise the next
    // level's number, say 12, is passed as VALUE.
    if (level.IsDailyPuzzle || !_info->NextLevel) {
        label->SetTerm("common/next");
        return;
    }
    label->SetParameter("VALUE", std::to_string(_info->NextLevel->Number));
    label->SetTerm("common/levelnumberformat");
}

// ---- The presentation ------------------------------------------------------------

void LevelCompletedScreen::StartAnimation() {
    // With both times at 0.5 s, an album level without a gift runs like this: banner to 0.5, photo
    // and word to 1.0, pause to 1.5, reward panel to 2.0, gauge to 2.5, pause to 3.0, next and
    // shop buttons to 3.25, rating to 3.5. A daily puzzle skips the reward part and ends at 2.0.
    const float d = AnimationDuration;
    const float a = AnimationDelay;
    const Level& level = *_info->CompletedLevel;
    bool album = !level.IsDailyPuzzle && _info->RewardInfo.has_value();
    bool gift = ShowsGift();

    Sequence sequence = Sequence::Create();
    sequence.Append(FadeIn(BannerCg.Get(), d));
    sequence.Append(FadeIn(PhotoCg.Get(), d));
    if (CanvasGroup* word = WordCg.Get()) sequence.Join(word->DOFade(1.0f, d));
    sequence.AppendInterval(a);

    if (album) {
        // Copied by value, because the counter callback runs after this function has returned.
        const RewardInfo reward = *_info->RewardInfo;
        sequence.Append(FadeIn(RewardPanelCg.Get(), d));
        if (RectTransform* bar = RewardGaugeBar.Get()) {
            sequence.Append(Tween::To([bar] { return bar->AnchorMax().x; },
                                      [bar](float x) {
                                          bar->SetAnchorMax({x, bar->AnchorMax().y});
                                      },
                                      reward.GetProgress(reward.Completed), d)
                                .SetTarget(bar));
        } else {
            sequence.AppendInterval(d);
        }
        // Runs when the gauge tween has ended, so the number changes after the bar has reached its
        // new length.
        sequence.AppendCallback([this, reward] {
            Play(Sfx::ProgressGrows);
            SetCounter(reward.Completed);
        });
        sequence.AppendInterval(a);
    }
    if (gift) AppendGift(sequence);

    // Evaluated now, while the sequence is built.
    if (RateController* rate = RateController::TryInstance(); rate && rate->CanAskForRate()) {
        // The decision to ask is made while building, but the popup controller is looked up when
        // this step is reached.
        sequence.AppendCallback([] {
            if (PopupController* found = PopupController::TryInstance())
                found->Show(PopupNames::Rate);
        });
    }
    // The button accepts input before it fades in, yet OnNext still ignores taps until the rating
    // panel is in and CompleteRender has run.
    sequence.AppendCallback([this] {
        if (Button* next = NextButton.Get()) next->SetInteractable(true);
    });
    sequence.Append(FadeIn(NextButtonCg.Get(), d / 2.0f));
    // With a gift the shop button has already faded in during AppendGift.
    if (!gift) {
        if (CanvasGroup* shop = ShopButtonCg.Get()) sequence.Join(shop->DOFade(1.0f, d / 2.0f));
    }
    sequence.Append(FadeIn(RatePanelCg.Get(), d / 2.0f));
    // CompleteRender has to be the last step, since it unlocks the buttons and may open a popup.
    sequence.OnComplete([this] { CompleteRender(); }).SetTarget(this);
    _presentation = sequence;
}

// Adds six steps of D each, 3 s at the default 0.5: fly and grow, hold, fade the icon, show the
// coins, hold, hide the coins. Call it just when ShowsGift is true, since it reads RewardInfo
// without a check.
void LevelCompletedScreen::AppendGift(Sequence& sequence) {
    const float d = AnimationDuration;
    int coins = _info->RewardInfo->Reward;
    if (RectTransform* container = GiftContainer.Get()) {
        sequence.Append(container->DOScale(GiftIconScale, d));
        if (RectTransform* target = GiftTarget.Get()) {
            // The destination is read while the sequence is built, so a target that moves later is
            // not followed.
            Vector2 to = target->Position();
            sequence.Join(Tween::To([container] { return container->Position(); },
                                    [container](Vector2 p) { container->SetPosition(p); }, to, d)
                              .SetTarget(container));
        }
    } else {
        sequence.AppendInterval(d);
    }
    sequence.AppendInterval(d);
    sequence.AppendCallback([this] {
        Play(Sfx::GiftPop);
        if (MediaController* media = MediaController::TryInstance())
            media->Vibrate(VibrationTypes::GiftPop);
        if (UIController* ui = UIController::TryInstance()) {
            if (UIImage* image = GiftImage.Get()) {
                // Read at the moment of the pop, when the gift has reached its target, so the
                // burst appears there and not at the panel.
                ui->ShowCoinBlastExplosionVfx(image->GetRectTransform().Position());
            }
        }
    });
    if (UIImage* image = GiftImage.Get()) {
        sequence.Append(image->DOFade(0.0f, d));
    } else {
        sequence.AppendInterval(d);
    }
    // The shop button comes in together with the coin panel, before the coins start to fly.
    sequence.Append(FadeIn(ShopButtonCg.Get(), d));
    if (CanvasGroup* panel = GiftRewardPanelCg.Get()) sequence.Join(panel->DOFade(1.0f, d));
    sequence.AppendCallback([this, coins] {
        UIController* ui = UIController::TryInstance();
        if (ui == nullptr) return;
        RectTransform* icon = CoinIcon.Get();
        Vector2 from = icon != nullptr ? icon->Position() : Vector2{};
        ui->AnimateCoins(coins, from, nullptr, 0.0f, 0.1f, 0.5f);
    });
    sequence.AppendInterval(d);
    if (CanvasGroup* panel = GiftRewardPanelCg.Get()) {
        sequence.Append(panel->DOFade(0.0f, d).SetEase(Ease::InExpo));
    } else {
        sequence.AppendInterval(d);
    }
}

// The common end of both modes, and the one place that sets _finishedRendering to true.
void LevelCompletedScreen::CompleteRender() {
    ReleaseScratchImage();
    _finishedRendering = true;
    TryShowDailyPuzzleUnlocked();
}

void LevelCompletedScreen::ReleaseScratchImage() {
    if (!_info || !_info->CompletedLevel) return;
    // The photo is uncovered now; its mask is no longer needed.
    if (LevelSave* progress = _info->CompletedLevel->Progress.get())
        progress->RenderTexture.reset();
}

// The equality lets the popup match a single point of progress: with a minimum level of 10 it
// needs exactly 9 completed common levels, so the next one is the tenth. It also requires the
// puzzle to be available and never played.
void LevelCompletedScreen::TryShowDailyPuzzleUnlocked() {
    GameController* game = GameController::TryInstance();
    DailyPuzzleController* daily = DailyPuzzleController::TryInstance();
    if (game == nullptr || daily == nullptr) return;
    if (game->GameSettings().DailyPuzzleMinLevel != game->Statistics().CommonLevelsCompleted + 1)
        return;
    if (daily->GetAvailability() != Availability::Available) return;
    if (daily->DailyPuzzleInfo.LastPlayedAt.has_value()) return;
    if (PopupController* popups = PopupController::TryInstance())
        popups->Show(PopupNames::DailyPuzzleUnlocked);
}

// ---- Buttons -----------------------------------------------------------------------

void LevelCompletedScreen::OnNext() {
    if (!_finishedRendering) return;
    Play(Sfx::CommonTap);
    if (GameController* game = GameController::TryInstance()) game->OnNextLevel();
}

void LevelCompletedScreen::OnShop() {
    if (!_finishedRendering) return;
    Play(Sfx::CommonTap);
    if (ScreenController* found = ScreenController::TryInstance()) found->Show(ScreenNames::Shop);
}

// Unlike the other buttons this one does not wait for _finishedRendering. The prompt and both
// thumbs are hidden at once, so a level gets one vote per render.
void LevelCompletedScreen::OnRateLevel(bool liked) {
    Play(Sfx::CommonTap);
    SetShown(RatePromptText, false);
    SetShown(LikeButton, false);
    SetShown(DislikeButton, false);
    SetShown(ThanksPanel, true);
    // The delayed call captures a weak reference to the panel and not the screen, so it does
    // nothing if the panel is gone by then.
    WeakRef<GameObject> thanks = ThanksPanel;
    Invoke([thanks] { SetShown(thanks, false); }, ThanksSeconds);
    if (_info && _info->CompletedLevel) Analytics::OnRateLevel(*_info->CompletedLevel, liked);
}

}  // namespace pw
