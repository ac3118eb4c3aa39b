/*
 * Drives a level on screen from the moment it is shown until its last word is solved. Show queues
 * a routine that waits for the end of the frame; UpdateRender then fills the parts from the
 * controller's current level and either completes at once or plays an entrance sequence. Both ways
 * lead through FinishEntrance and CompleteRender to FinishRendering, which sets the flag that
 * marks the screen as ready. Later changes arrive through the game controller's events, subscribed
 * in Start. Parts are held by weak references and controllers are looked up when needed, so a
 * missing one usually just skips its step.
 */
#include "gameplay_ui/game_screen.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include <fmt/format.h>

#include "core/album.h"
#include "core/game_controller.h"
#include "core/level.h"
#include "core/level_title.h"
#include "core/resource_helper.h"
#include "core/word.h"
#include "features/ads_controller.h"
#include "features/fortune_wheel_controller.h"
#include "features/media_controller.h"
#include "features/tutorial_controller.h"
#include "features/tutorial_showcase_request.h"
#include "frame/loader.h"
#include "frame/popup_controller.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/dedicated_keyboard.h"
#include "gameplay_ui/hint_button.h"
#include "gameplay_ui/praise_control.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/scratch_progress_control.h"
#include "gameplay_ui/tutorial_control.h"
#include "gameplay_ui/tutorial_showcase_popup.h"
#include "gameplay_ui/ui_controller.h"
#include "gameplay_ui/word_board.h"
#include "platform/engine/clock.h"
#include "platform/engine/wait_for_end_of_frame.h"
#include "platform/engine/wait_for_seconds.h"
#include "platform/render/renderer.h"
#include "platform/services/common_logger.h"
#include "platform/tween/tween.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"

namespace pw {

namespace {

void Play(Sfx sfx) {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(sfx);
}

// Switches the component's whole object on or off; an empty or dead reference is skipped.
template <class T>
void SetActive(const WeakRef<T>& ref, bool active) {
    if (T* c = ref.Get()) c->Owner().SetActive(active);
}

// Has the scratch manager decide again whether it is enabled, which is needed whenever the state
// of the render changes.
void ApplyScratchRule(const WeakRef<ScratchProgressControl>& gauge) {
    if (ScratchProgressControl* control = gauge.Get(); control != nullptr && control->Manager) {
        control->Manager->UpdateEnabled();
    }
}

// Shows a popup and calls `closed` when it closes; a popup that is not in the
// scene (or no popup controller) calls it at once, so the level never waits
// for a dialog that cannot come.
void ShowPopupThen(PopupNames id, std::optional<PopupData> data, std::function<void()> closed) {
    PopupController* popups = PopupController::TryInstance();
    if (popups == nullptr || popups->GetPopupById(id) == nullptr) {
        closed();
        return;
    }
    // The popup's result and data are dropped: callers need only know that it has closed.
    popups->Show(id, std::move(data),
                 [closed](bool, const std::optional<PopupData>&) { closed(); });
}

}  // namespace

// The cache holds weak references, so it never keeps a photo alive: when the last holder lets the
// sprite go, the deleter frees the texture and the entry expires. A missing or empty photo gives
// null and is not cached, so the next call tries again.
std::shared_ptr<const Sprite> GameScreen::PhotoSprite(const Level& level) {
    // The game screen and the level-completed screen show the same photo: one texture.
    static std::map<std::string, std::weak_ptr<const Sprite>> cache;
    // Sweeping dead entries on each call keeps the map from growing by one name for every level
    // played.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    std::string name = ResourceHelper::LevelPhotoAssetName(level);
    if (auto it = cache.find(name); it != cache.end()) {
        if (auto sprite = it->second.lock()) return sprite;
    }
    GameController* game = GameController::TryInstance();
    std::shared_ptr<const Image> photo = level.Photo(game != nullptr ? game->PhotosBundle() : nullptr);
    if (!photo || photo->Empty()) return nullptr;
    Renderer* renderer = UISystem::GetRenderer();
    TextureHandle texture;
    // Without a renderer the sprite still gets its size, so CoverParent can work out proportions
    // from it.
    if (renderer != nullptr) texture = renderer->CreateTexture(*photo);
    auto* made = new Sprite();
    made->Key = "#photo";
    made->Texture = texture;
    made->Size = {static_cast<float>(photo->Width()), static_cast<float>(photo->Height())};
    std::shared_ptr<const Sprite> sprite(made, [renderer](const Sprite* s) {
        // Only the renderer that made the texture may free it.
        if (renderer != nullptr && UISystem::GetRenderer() == renderer) {
            renderer->DestroyTexture(s->Texture);
        }
        delete s;
    });
    cache[name] = sprite;
    return sprite;
}

// Needs a sprite and a parent that both have a positive size; otherwise the rectangle is left as
// it was. The sprite must therefore be set first.
void GameScreen::CoverParent(UIImage& image) {
    RectTransform& rect = image.GetRectTransform();
    RectTransform* parent = rect.ParentRect();
    const std::shared_ptr<const Sprite>& sprite = image.GetSprite();
    if (parent == nullptr || !sprite || sprite->Size.x <= 0.0f || sprite->Size.y <= 0.0f) return;
    Vector2 area = parent->Size();
    if (area.x <= 0.0f || area.y <= 0.0f) return;
    // As large as needed to cover the parent with the picture's proportions.
    float scale = std::max(area.x / sprite->Size.x, area.y / sprite->Size.y);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // For a parent of 1080 by 1920 and a picture of 1000 by 1000 the scale is max(1.08, 1.92) =
    // 1.92, which gives 1920 by 1920 and lets the sides run over. The 4 extra units keep rounding
    // from leaving a thin gap at an edge.
    rect.SetSizeDelta({sprite->Size.x * scale + 4.0f, sprite->Size.y * scale + 4.0f});
}

bool GameScreen::IsShowingPopups() {
    PopupController* popups = PopupController::TryInstance();
    return popups != nullptr && popups->IsShowingPopups();
}

bool GameScreen::IsCurrentScreen() const {
    ScreenController* screens = ScreenController::TryInstance();
    return screens != nullptr && screens->CurrentScreen() == this;
}

// ---- Life cycle ----------------------------------------------------------------

void GameScreen::Initialize() {
    Screen::Initialize();
    if (pw::DedicatedKeyboard* keyboard = DedicatedKeyboard.Get()) keyboard->StartMeasuring();
}

void GameScreen::Start() {
    Screen::Start();
    // Used when there is no game controller to supply the setting; the idle check runs either way.
    float limit = 10.0f;
    if (GameController* game = GameController::TryInstance()) {
        _gameEvents.Add(game->OnLevelCompleted, [this] { OnLevelCompleted(); });
        _gameEvents.Add(game->OnLettersChanged, [this] { UpdateLetters(false); });
        _gameEvents.Add(game->OnHintsChanged, [this] { UpdateHints(); });
        // The lesson's last stage shows over the finished level.
        _gameEvents.Add(game->OnLevelFinished, [this, game] {
            // The event carries no level, so it is read from the controller's record; levels other
            // than lessons have no stage to show.
            const std::optional<pw::CompletedLevelInfo>& info = game->CompletedLevelInfo();
            if (!info || !info->CompletedLevel || !info->CompletedLevel->IsTutorial()) return;
            if (pw::TutorialControl* tutorial = TutorialControl.Get())
                tutorial->RenderCurrentStage();
        });
        limit = game->GameSettings().UserInactivitySeconds;
    }
    // Both numbers are copied into the routine here, so changing them later does not affect a
    // check that is already running.
    StartRoutine(InactivityCheck(InactivityCheckIntervalSeconds, limit));
}

void GameScreen::OnDestroy() {
    // The event handlers and sequences capture this, so they must be gone before the screen is.
    // The notice's sequence has auto-kill off and would not go away by itself.
    _gameEvents.Clear();
    _entrance.Kill();
    _noAdsAvailableAnimation.Kill();
}

void GameScreen::Show(bool back, bool immediate) {
    Screen::Show(back, immediate);
    _finishedRendering = false;
    // Being shown counts as activity, so time spent on another screen does not set off the nudge
    // at once.
    UpdateLastActiveAt();
    // A show that arrives while an entrance still plays starts the screen over.
    _entrance.Kill();
    // Two shows within one frame would otherwise both render at its end, each starting an entrance
    // of its own.
    StopRoutine(_render);
    _render = StartRoutine(RenderAtEndOfFrame(back));
}

void GameScreen::GoBack() {
    OnBack();
}

Routine GameScreen::RenderAtEndOfFrame(bool back) {
    co_await WaitForEndOfFrame();
    UpdateRender(back);
}

// ---- Rendering -------------------------------------------------------------------

void GameScreen::UpdateRender(bool back) {
    GameController* game = GameController::TryInstance();
    std::shared_ptr<Level> level = game != nullptr ? game->CurrentLevel() : nullptr;
    // Without a current level nothing is drawn, and the screen counts as unfinished until a later
    // show.
    if (!level) return;
    // Compared before _currentLevel is replaced, so returning to the same level, from the shop for
    // instance, does not load the background again.
    if (level != _currentLevel) UpdateBackground(*level);
    _currentLevel = level;

    if (Text* price = WatchAdPriceText.Get()) {
        price->SetText(fmt::format("+{}", game->GameSettings().WatchVideoReward));
    }
    if (RectTransform* watch = WatchAdButton.Get()) {
        // The setting is the number of the level on which the button first appears, hence the
        // minus one: with a setting of 5, four completed levels are enough, because the player is
        // then on the fifth.
        watch->Owner().SetActive(game->Statistics().CommonLevelsCompleted >=
                                 game->GameSettings().WatchAdButtonMinLevel - 1);
    }
    // Clears a notice that was still fading when the screen was last left.
    SetNoticeVisible(false, 0.0f);

    // A lesson cannot be left. OnBack refuses as well, which covers GoBack, where this button is
    // not involved.
    if (GameObject* backButton = BackButtonContent.Get())
        backButton->SetActive(!level->IsTutorial());
    UpdatePhoto(*level);
    SetActive(DedicatedKeyboard, true);
    // Hides a tip left from an earlier visit; the lesson's current stage is rendered later, in
    // CompleteRender.
    if (pw::TutorialControl* tutorial = TutorialControl.Get()) {
        SetActive(tutorial->TutorialTip, false);
    }

    // The board takes the new level before UpdateLetters asks it to redraw. UpdateTitle and
    // UpdateLetters read _currentLevel, which is why it was set further up.
    if (pw::WordBoard* board = WordBoard.Get()) board->Initialize(level);
    UpdateTitle();
    UpdateHints();
    UpdateLetters(true);
    if (pw::PraiseControl* praise = PraiseControl.Get()) praise->Setup();
    if (pw::ScratchProgressControl* gauge = ScratchProgressControl.Get()) gauge->Setup();

    CanvasGroup* hints = HintsPanelCg.Get();
    // Lessons and switched-off animations skip the staging: each part is put in its final state
    // first, and the entrance then finishes within the same call.
    if (!AnimationsOn() || level->IsTutorial()) {
        if (hints != nullptr) hints->Alpha = 1.0f;
        if (pw::WordBoard* board = WordBoard.Get()) board->Appear(false);
        if (pw::DedicatedKeyboard* keyboard = DedicatedKeyboard.Get()) {
            keyboard->ShowKeyboardLetters();
        }
        FinishEntrance();
    } else {
        if (hints != nullptr) hints->Alpha = 0.0f;
        // The board starts at 0.3 s, the hints fade in from 0.4 to 0.7 s and the keyboard starts
        // at 0.5 s. The board's and keyboard's own animations are not part of the sequence, so
        // FinishEntrance comes at 0.7 s whether or not they have ended.
        _entrance = Sequence::Create();
        _entrance.InsertCallback(0.3f, [this] {
            if (pw::WordBoard* board = WordBoard.Get()) board->Appear(true);
        });
        if (hints != nullptr) _entrance.Insert(0.4f, hints->DOFade(1.0f, 0.3f));
        _entrance.InsertCallback(0.5f, [this] {
            if (pw::DedicatedKeyboard* keyboard = DedicatedKeyboard.Get()) keyboard->Appear(true);
        });
        _entrance.OnComplete([this] { FinishEntrance(); }).SetTarget(this);
    }

    // Coming back to the screen is not a new start, so the intro sound is left out.
    if (!back) Play(Sfx::GameIntro);
}

// CompleteRender may leave a popup open, and _finishedRendering is then still false when the
// scratch rule is applied here; FinishRendering applies it once more after the popup closes.
void GameScreen::FinishEntrance() {
    CompleteRender();
    Loader::TryReport();
    ApplyScratchRule(ScratchProgressControl);
}

void GameScreen::UpdateBackground(const Level& level) {
    UIImage* image = BackgroundImage.Get();
    GameController* game = GameController::TryInstance();
    if (image == nullptr || game == nullptr) return;
    // Counted after the guards, so BackgroundLoads reports only loads that were really asked for.
    ++_backgroundLoads;
    std::shared_ptr<const Sprite> sprite =
        SpriteCache::Load(level.BackgroundSprite(game->ContentData()));
    image->SetSprite(sprite);
    image->SetColor(level.BackgroundSpriteColor(game->ContentData()));
    // Has to follow SetSprite, because the size is worked out from the new picture's proportions.
    CoverParent(*image);
}

void GameScreen::UpdatePhoto(const Level& level) {
    UIImage* image = LevelPhoto.Get();
    if (image == nullptr || GameController::TryInstance() == nullptr) return;
    std::string name = ResourceHelper::LevelPhotoAssetName(level);
    // A photo already in place is kept. If the last attempt gave no sprite, the name matches but
    // the image is empty, so the load is tried again.
    if (name == _photoName && image->GetSprite()) return;
    _photoName = name;
    image->SetSprite(PhotoSprite(level));
}

void GameScreen::UpdateTitle() {
    Text* title = TitleText.Get();
    if (title == nullptr || !_currentLevel) return;
    // A title that cannot be composed must not stop the rest of the render: the old text stays and
    // the reason is logged.
    try {
        title->SetText(LevelTitle(*_currentLevel));
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not set GameScreen Title Text: {}", e.what()));
    }
}

// Chooses what follows the entrance, first match wins: the lesson, nothing extra for a daily
// puzzle, the tips for newly applicable hints, then the fortune wheel. Each path must reach
// FinishRendering, either directly or from its popup's closing callback, because nothing else sets
// the finished flag.
void GameScreen::CompleteRender() {
    const std::shared_ptr<Level> level = _currentLevel;
    if (!level) {
        FinishRendering();
        return;
    }
    if (level->IsTutorial()) {
        if (pw::TutorialControl* tutorial = TutorialControl.Get()) {
            tutorial->Setup(level);
            tutorial->RenderCurrentStage();
        }
        FinishRendering();
        return;
    }
    if (level->IsDailyPuzzle) {
        FinishRendering();
        return;
    }
    if (TutorialController* tutorials = TutorialController::TryInstance()) {
        std::vector<HintData> hints = tutorials->GetTutorialApplicableHints(*level);
        if (!hints.empty()) {
            std::vector<TutorialShowcaseRequest> requests;
            UIController* effects = UIController::TryInstance();
            for (const HintData& hint : hints) {
                tutorials->SetHintTutorialAsShown(hint.HintType);
                TutorialShowcaseRequest request;
                // Without the effects controller a request keeps an empty control list and so does
                // not count in the check below.
                if (effects != nullptr)
                    request.ControlsToBeShowcased = effects->GetShowcasedHintButtons(hint);
                request.TipTerm = hint.TutorialTipTerm;
                requests.push_back(std::move(request));
            }
            // Tips without a control would open the popup only for it to close
            // again at once: then nothing is shown.
            bool anything = std::any_of(requests.begin(), requests.end(), [](const auto& r) {
                return !r.ControlsToBeShowcased.empty();
            });
            // One request with a control is enough to open the popup, and it then receives the
            // whole list, including requests without one.
            if (anything) {
                ShowPopupThen(PopupNames::TutorialShowcase, PopupData{std::move(requests)},
                              [this] { FinishRendering(); });
                return;
            }
        }
    }
    FortuneWheelController* wheel = FortuneWheelController::TryInstance();
    // The wheel is not stacked on a popup that is already open; in that case the render simply
    // finishes.
    if (!IsShowingPopups() && wheel != nullptr &&
        wheel->GetAvailability() == Availability::Available) {
        ShowPopupThen(PopupNames::FortuneWheel, std::nullopt, [this] { FinishRendering(); });
        return;
    }
    FinishRendering();
}

void GameScreen::FinishRendering() {
    // Set before the scratch rule is applied, so a rule that asks FinishedRendering gets the new
    // answer.
    _finishedRendering = true;
    ApplyScratchRule(ScratchProgressControl);
}

// ---- Calls from the game controller -----------------------------------------------

void GameScreen::UpdateLetters(bool initialUpdate) {
    std::shared_ptr<Level> level = _currentLevel;
    // Start subscribes to the letter event before the first render has set _currentLevel, so an
    // early event falls back on the controller's level. With neither, the keyboard is given a null
    // word.
    if (!level) {
        if (GameController* game = GameController::TryInstance()) level = game->CurrentLevel();
    }
    if (pw::WordBoard* board = WordBoard.Get()) board->UpdateRender();
    if (pw::DedicatedKeyboard* keyboard = DedicatedKeyboard.Get()) {
        keyboard->UpdateRender(level ? level->GetSelectedWord() : nullptr, initialUpdate);
    }
}

void GameScreen::UpdateHints() {
    for (const WeakRef<HintButton>& button : HintButtons) {
        if (HintButton* b = button.Get()) b->UpdateRender();
    }
}

void GameScreen::UpdateLastActiveAt() {
    _lastActiveAt = Clock::Now();
}

void GameScreen::AnimateHintReward(RewardType type) {
    std::optional<HintType> hint;
    switch (type) {
        case RewardType::RevealLetterHints:
            hint = HintType::RevealLetter;
            break;
        case RewardType::RemoveLetterHints:
            hint = HintType::RemoveLetter;
            break;
        case RewardType::RevealWordHints:
            hint = HintType::RevealWord;
            break;
        case RewardType::Coins:
            break;
    }
    // Coins leave the hint empty, as they have no button in the hint row.
    if (!hint) return;
    if (HintButton* button = GetHintButton(*hint)) {
        // Redrawn first, so the button already shows its current state when the reward animation
        // starts.
        button->UpdateRender();
        button->AnimateReward();
    }
}

// Returns null when the row holds no live button of that type, so callers have to check.
HintButton* GameScreen::GetHintButton(HintType type) const {
    for (const WeakRef<HintButton>& button : HintButtons) {
        if (HintButton* b = button.Get(); b != nullptr && b->HintType == type) return b;
    }
    return nullptr;
}

// ---- Buttons --------------------------------------------------------------------------

void GameScreen::OnBack() {
    if (IsShowingPopups()) return;
    if (_currentLevel && _currentLevel->IsTutorial()) return;
    Play(Sfx::Back);
    if (ScreenController* found = ScreenController::TryInstance())
        found->Show(ScreenNames::MainMenu, true);
}

void GameScreen::OnShop() {
    if (IsShowingPopups()) return;
    if (_currentLevel && _currentLevel->IsTutorial()) {
        // During a lesson the shop opens only in the typing stage; without a tutorial controller
        // it stays shut.
        TutorialController* tutorial = TutorialController::TryInstance();
        bool typing = tutorial != nullptr && tutorial->CurrentStage() == TutorialStage::TypeTheWord;
        if (!typing) return;
    }
    Play(Sfx::CommonTap);
    if (ScreenController* found = ScreenController::TryInstance()) found->Show(ScreenNames::Shop);
}

void GameScreen::OnRevealLetter() {
    // The tap counts as activity whatever the controller makes of the request, so the idle time
    // starts again. The next two handlers do the same.
    UpdateLastActiveAt();
    if (GameController* game = GameController::TryInstance()) game->UseHint(HintType::RevealLetter);
}

void GameScreen::OnRemoveKeyboardLetter() {
    UpdateLastActiveAt();
    if (GameController* game = GameController::TryInstance()) game->UseHint(HintType::RemoveLetter);
}

void GameScreen::OnRevealSelectedWord() {
    UpdateLastActiveAt();
    if (GameController* game = GameController::TryInstance()) game->UseHint(HintType::RevealWord);
}

void GameScreen::OnShuffleLetters() {
    UpdateLastActiveAt();
    // An open popup does not block a shuffle but is closed by it. Instance needs no null check
    // here, because IsShowingPopups returns true only if the controller exists.
    if (IsShowingPopups()) PopupController::Instance()->HideCurrentPopup();
    Play(Sfx::Shuffle);
    if (MediaController* found = MediaController::TryInstance())
        found->Vibrate(VibrationTypes::Shuffle);
    if (pw::DedicatedKeyboard* keyboard = DedicatedKeyboard.Get()) keyboard->ShuffleLetters(true);
}

void GameScreen::OnRefill() {
    Play(Sfx::Refill);
    if (PopupController* popups = PopupController::TryInstance()) {
        Popup* current = popups->CurrentPopup();
        // The refill tip closes at once, so the refill's scratch rule sees no popup.
        if (popups->IsShowingPopups() && dynamic_cast<TutorialShowcasePopup*>(current) != nullptr) {
            popups->HideCurrentPopup(false);
        }
    }
    if (GameController* game = GameController::TryInstance()) game->OnRefillProgress();
}

void GameScreen::OnWatchAd() {
    Play(Sfx::CommonTap);
    if (AdsController* ads = AdsController::TryInstance()) {
        if (ads->IsInitialized() && ads->CanShowRewardedVideo()) {
            ads->ShowVideoAd();
            return;
        }
    }
    if (!VideoNotAvailableText && !VideoNotAvailableNotice) return;
    if (!AnimationsOn()) {
        // No sequence runs in this case, so the notice stays at full opacity until the next render
        // hides it.
        SetNoticeVisible(true, 1.0f);
        return;
    }
    // Taps during the notice do not restart it.
    if (_isAnimatingNoAdsAvailable) return;
    _isAnimatingNoAdsAvailable = true;
    SetNoticeVisible(true, 0.0f);
    // The sequence is built on the first use and kept, since auto-kill is off; later taps replay
    // it from the start.
    if (_noAdsAvailableAnimation.IsActive()) {
        _noAdsAvailableAnimation.Restart();
        return;
    }
    // Fades the frame if there is one, otherwise the bare text. The check further up guarantees
    // that one of the two exists.
    auto fade = [this](float to, float duration) {
        if (CanvasGroup* group = VideoNotAvailableNotice.Get()) return group->DOFade(to, duration);
        return VideoNotAvailableText->DOFade(to, duration);
    };
    _noAdsAvailableAnimation = Sequence::Create();
    // Fades in from 0 to 0.5 s, stays for 2 s and fades out from 2.5 to 3 s. Only then does the
    // callback clear the flag and let a tap start it again.
    _noAdsAvailableAnimation.Append(fade(1.0f, 0.5f))
        .Insert(2.5f, fade(0.0f, 0.5f))
        .AppendCallback([this] { _isAnimatingNoAdsAvailable = false; });
    _noAdsAvailableAnimation.SetAutoKill(false).SetTarget(this);
}

void GameScreen::SetNoticeVisible(bool visible, float alpha) {
    // Hiding pauses the sequence, which then cannot reach the callback that clears the flag. It is
    // cleared here instead; otherwise later taps on the button would be ignored.
    if (!visible) {
        _noAdsAvailableAnimation.Pause();
        _isAnimatingNoAdsAvailable = false;
    }
    // The frame takes precedence: when it is set, its group's alpha fades the whole notice and the
    // text's own colour is left alone.
    if (CanvasGroup* group = VideoNotAvailableNotice.Get()) {
        group->Owner().SetActive(visible);
        group->Alpha = alpha;
        return;
    }
    if (Text* text = VideoNotAvailableText.Get()) {
        text->Owner().SetActive(visible);
        text->SetColor(text->GetColor().WithAlpha(alpha));
    }
}

// Only the opacity changes; the next UpdateRender sets it again, directly or through the entrance.
void GameScreen::HideHints() {
    if (CanvasGroup* hints = HintsPanelCg.Get()) hints->DOFade(0.0f, 0.3f);
}

void GameScreen::OnLevelCompleted() {
    HideHints();
    pw::ScratchProgressControl* gauge = ScratchProgressControl.Get();
    if (gauge != nullptr && gauge->Manager != nullptr) {
        gauge->Manager->DissolveLayer(AnimationsOn() ? RevealDissolveSeconds : 0.0f);
    }
}

// ---- Idle nudge ------------------------------------------------------------------------

Routine GameScreen::InactivityCheck(float interval, float limit) {
    while (true) {
        co_await WaitForSeconds(interval);
        // Idle time goes on counting behind a popup or another screen; only the nudge itself is
        // held back.
        if (!IsCurrentScreen() || IsShowingPopups()) continue;
        // Tested only on waking, so the nudge can come late. With an interval of 5 and a limit of
        // 10, a tap at second 1 has aged 4, 9 and 14 seconds at the checks at 5, 10 and 15, and
        // the buttons bounce at 15.
        if (Clock::Now().SecondsSince(_lastActiveAt) <= limit) continue;
        // Starting the count again makes the next nudge wait for the full limit instead of
        // repeating at every check.
        _lastActiveAt = Clock::Now();
        AnimateHints();
    }
}

void GameScreen::AnimateHints() {
    if (!AnimationsOn()) return;
    auto bounce = [this](HintType type, float direction) {
        HintButton* button = GetHintButton(type);
        if (button == nullptr) return;
        AnimateInactivity(button->Owner().GetRectTransform(), button->Animator.Get(), direction);
    };
    // The directions follow the row as it is laid out: reveal letter, remove letter, reveal word,
    // shuffle and watch ad get -1, 1, -1, 1, -1, so neighbours move opposite ways.
    bounce(HintType::Shuffle, 1.0f);
    bounce(HintType::RevealLetter, -1.0f);
    bounce(HintType::RemoveLetter, 1.0f);
    bounce(HintType::RevealWord, -1.0f);
    AnimateInactivity(WatchAdButton.Get(), WatchAdButtonAnimator.Get(), -1.0f);
}

void GameScreen::AnimateInactivity(RectTransform* button, Animator* animator, float direction) {
    if (button == nullptr) return;
    // The animator is off while the tween moves the button, so the two do not compete, and is
    // enabled again on completion if it still exists.
    if (animator != nullptr) animator->SetEnabled(false);
    float startY = button->AnchoredPosition().y;
    WeakRef<Animator> animatorRef(animator);
    button
        ->DOAnchorPosY(startY + InactivityAnimationDeltaY * direction, InactivityAnimationDuration)
        .SetLoops(InactivityAnimationLoops, LoopType::Yoyo)
        .OnComplete([button, startY, animatorRef] {
            // With the default 4 passes of 0.1 s the button goes out and back twice and ends at
            // startY anyway. Setting it explicitly also brings it home after an odd number of
            // loops.
            button->SetAnchoredPosition({button->AnchoredPosition().x, startY});
            if (Animator* a = animatorRef.Get()) a->SetEnabled(true);
        });
}

}  // namespace pw
