/*
 * Plays the feedback of the game: board, keyboard and praise animations, hint effects, flying
 * coins and stars, and the ambient background effect. Awake checks which effects the device can
 * take and builds the pools; Start finds the game screen's controls and subscribes to the game.
 * Events then arrive through handlers held in _events and go on to forwarders that do nothing when
 * their control is gone. Coins and stars fly as timed sequences that raise OnCoinsChanged along
 * the way, so the shown balance counts up with them.
 */
#include "gameplay_ui/ui_controller.h"

#include <cmath>

#include "core/album.h"
#include "core/analytics.h"
#include "core/completed_level_info.h"
#include "core/economy_events.h"
#include "core/effects_settings.h"
#include "core/game_controller.h"
#include "core/hint_applied.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/word.h"
#include "features/feature_context.h"
#include "features/media_controller.h"
#include "frame/graphic_requirement_validator.h"
#include "frame/object_pool.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/dedicated_keyboard.h"
#include "gameplay_ui/erase_progress.h"
#include "gameplay_ui/game_screen.h"
#include "gameplay_ui/hint_button.h"
#include "gameplay_ui/praise_control.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/scratch_progress_control.h"
#include "gameplay_ui/vfx_item.h"
#include "gameplay_ui/word_board.h"
#include "platform/services/common_logger.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_cache.h"

namespace pw {

namespace {

// Rounds halves to the even neighbour, so 2.5 coins per step give 2.
int RoundHalfToEven(double value) {
    // Working from the floor keeps the fraction between 0 and 1 for negative values too: -2.5 has
    // floor -3 and fraction 0.5, and as -3 is odd the result is -2.
    double floor = std::floor(value);
    double fraction = value - floor;
    if (fraction > 0.5) return static_cast<int>(floor) + 1;
    if (fraction < 0.5) return static_cast<int>(floor);
    long long f = static_cast<long long>(floor);
    return static_cast<int>(f % 2 == 0 ? f : f + 1);
}

void PlayLandingFeedback() {
    MediaController* media = MediaController::TryInstance();
    if (media == nullptr) return;
    media->Vibrate(VibrationTypes::CoinCollect);
    media->PlaySound(Sfx::CoinObtained);
}

// Moves `rect` to the world point `to`: horizontally easing in, vertically
// easing out, so the flight bends.
void InsertFlight(Sequence& sequence, float at, RectTransform& rect, Vector2 to, float duration) {
    RectTransform* r = &rect;
    // Each tween writes one axis and reads the other back from the rect, so the two can run at the
    // same time without undoing each other's movement.
    sequence.Insert(at, Tween::To([r] { return r->Position().x; },
                                  [r](float x) {
                                      r->SetPosition({x, r->Position().y});
                                  },
                                  to.x, duration)
                            .SetEase(Ease::InSine)
                            .SetTarget(r));
    sequence.Insert(at, Tween::To([r] { return r->Position().y; },
                                  [r](float y) {
                                      r->SetPosition({r->Position().x, y});
                                  },
                                  to.y, duration)
                            .SetEase(Ease::OutSine)
                            .SetTarget(r));
}

}  // namespace

UIController::UIController() = default;
UIController::~UIController() = default;

void UIController::Awake() {
    const GameSettings& settings = FeatureContext::Settings();
    // Built only when none has been set, so a validator supplied before Awake decides instead.
    if (!Validator) Validator = std::make_unique<GraphicRequirementValidator>();
    _vfxOn = Validator->PassesRequirements(settings.GraphicOptions().VFXRequirements);
    _animationsOn = Validator->PassesRequirements(settings.GraphicOptions().AnimationRequirements);
    EffectsSettings::Set(_animationsOn, _vfxOn);
    // Analytics reads the level's progress off the gauge while a game screen lives.
    if (!Analytics::LevelProgressProvider) {
        // The provider captures this, so it has to be cleared before the controller goes away. The
        // flag below records that this instance installed it, and OnDestroy leaves a provider
        // installed by someone else alone.
        Analytics::LevelProgressProvider = [this] {
            pw::ScratchProgressControl* gauge = ScratchProgressControl.Get();
            // The gauge is looked up at each call, so one connected later, in Start, is picked up;
            // until then the progress reads 0.
            if (gauge == nullptr || gauge->Manager == nullptr ||
                gauge->Manager->Progress == nullptr)
                return 0.0f;
            return gauge->Manager->Progress->GetProgress();
        };
        _providesLevelProgress = true;
    }
    _events.Add(Screen::OnBackgroundVfxRequested,
                [this](ScreenNames screen, bool on) { SetBackgroundVfx(screen, on); });

    if (RectTransform* coins = AnimatedCoinsContainer.Get(); coins != nullptr && CoinTemplate) {
        GameObject& container = ObjectPool::CreatePoolContainer(coins->Owner(), "pool_container");
        _coinPool = std::make_unique<ObjectPool>(CoinTemplate, 5, &container);
    }
    if (RectTransform* stars = AnimatedStarsContainer.Get(); stars != nullptr && StarTemplate) {
        GameObject& container = ObjectPool::CreatePoolContainer(stars->Owner(), "pool_container");
        _starPool = std::make_unique<ObjectPool>(StarTemplate, 5, &container);
    }
    // Without particle effects these pools never exist and every effect is ignored.
    if (!_vfxOn) return;
    _revealLetterPool = MakeEffectPool(RevealLetterVfxTemplate);
    _removeLetterPool = MakeEffectPool(RemoveLetterVfxTemplate);
    _revealWordPool = MakeEffectPool(RevealWordVfxTemplate);
    _coinBlastPool = MakeEffectPool(CoinBlastVfxTemplate);
    _starPopPool = MakeEffectPool(StarPopVfxTemplate);
}

std::unique_ptr<ObjectPool> UIController::MakeEffectPool(const Prefab& prefab) {
    // A template that is not set gives a null pool, which ShowPointEffect treats as no effect.
    if (!prefab) return nullptr;
    return std::make_unique<ObjectPool>(prefab, 0, EffectsContainer.Get());
}

void UIController::Start() {
    // The scene is searched only while WordBoard is empty. A controller wired up beforehand keeps
    // its references, since ConnectGameScreen would overwrite them all.
    if (!WordBoard) {
        if (GameScreen* screen = GameObject::FindObjectOfType<GameScreen>(true)) {
            ConnectGameScreen(*screen);
        }
    }
    if (GameController* game = GameController::TryInstance()) FollowGame(*game);
}

void UIController::OnDestroy() {
    // The handlers capture this, so they must be gone before the controller is.
    _events.Clear();
    if (_providesLevelProgress) Analytics::LevelProgressProvider = nullptr;
    _providesLevelProgress = false;
    // The settings are shared by the whole program, so what Awake and SetAnimations put there does
    // not outlive the controller.
    EffectsSettings::Reset();
}

void UIController::SetAnimations(bool on) {
    _animationsOn = on;
    EffectsSettings::Set(_animationsOn, _vfxOn);
}

void UIController::FollowGame(GameController& game) {
    _events.Add(game.OnLetterPlaced, [this](Level&, Word& word, KeyboardLetter& tile) {
        // A letter that completes the word is left out here, along with its key: OnWordSolved
        // plays the animation of the whole word instead.
        if (word.IsSolved()) return;
        AnimateFilledLetter(word.Index, tile.PutIndex);
        AnimateKeyboardPlacedLetter(tile.Index);
    });
    _events.Add(game.OnLetterRemoved,
                [this](Word&, KeyboardLetter& tile) { AnimateKeyboardReturnedLetter(tile.Index); });
    _events.Add(game.OnWordSolved,
                [this](const Level* level, Word& word, std::optional<HintType> usedHint) {
                    // A missing level or a tutorial gets no praise, but its word is still animated
                    // below.
                    if (level != nullptr && !level->IsTutorial()) ShowPraise();
                    AnimateSolvedWord(word, usedHint);
                });
    _events.Add(game.OnWrongWord, [this](const Level*, Word& word) { AnimateWrongWord(word); });
    _events.Add(game.OnHintApplied, [this](const HintApplied& hint) { ShowHint(hint); });
    _events.Add(game.OnRefilled, [this] { OnRefilled(); });
    _events.Add(game.OnLevelFinishing,
                [this, &game](const CompletedLevelInfo& info) { ShowLevelFinishing(game, info); });
}

void UIController::ShowHint(const HintApplied& hint) {
    // Stays empty for a shuffle and when the word, board or keyboard is missing. Then no particle
    // effect is shown, though the letter animations below may still have been started.
    std::optional<Vector2> position;
    Word* word = hint.TargetWord;
    pw::WordBoard* board = WordBoard.Get();
    switch (hint.Type) {
        case HintType::RevealWord:
            if (word != nullptr && board != nullptr) position = board->GetWordPosition(*word);
            break;
        case HintType::RemoveLetter:
            AnimateKeyboardRemovedLetter(hint.KeyboardLetterIndex);
            if (pw::DedicatedKeyboard* keyboard = DedicatedKeyboard.Get())
                position = keyboard->GetLetterPosition(hint.KeyboardLetterIndex);
            break;
        case HintType::RevealLetter:
            if (word == nullptr) break;
            // When the hint solves the word, the key is not animated, just as in the
            // OnLetterPlaced handler; the revealed letter on the board still is.
            if (!hint.SolvedWord) AnimateKeyboardPlacedLetter(hint.KeyboardLetterIndex);
            AnimateRevealedLetter(word->Index, hint.PutLetterIndex);
            if (board != nullptr)
                position = board->GetLetterPosition(word->Index, hint.PutLetterIndex);
            break;
        case HintType::Shuffle:
            break;
    }
    if (position) ShowHintVfx(hint.Type, *position);
}

void UIController::ShowLevelFinishing(GameController& game, const CompletedLevelInfo& info) {
    // With nothing earned or animations off, the delay of the completed screen is left as it was.
    if (info.EarnedCoins <= 0 || !AnimationsOn()) return;
    // The stars fly to the balance instead: start after 1 s, 0.5 s apart, 0.6 s each.
    int from = info.OriginalBalance;
    // The count starts from the balance before the reward and ends at that balance plus the earned
    // coins, whatever the number of stars.
    Sequence stars = AnimateStars(from, from + info.EarnedCoins, 1.0f, 0.5f, 0.6f);
    // With three stars the flights start at 1.0, 1.5 and 2.0 s and the last one lands at 2.6 s, so
    // the screen waits 2.8 s. The extra 0.2 s keeps the final landing visible.
    game.SetLevelCompletedScreenDelay(stars.Duration() + 0.2f);
}

void UIController::ConnectGameScreen(GameScreen& screen) {
    // Only weak references are taken, so the controls still belong to the screen. The hint buttons
    // come as plain pointers and are wrapped with Reset.
    WordBoard = screen.WordBoard;
    DedicatedKeyboard = screen.DedicatedKeyboard;
    PraiseControl = screen.PraiseControl;
    ScratchProgressControl = screen.ScratchProgressControl;
    TutorialControl = screen.TutorialControl;
    RefillButtonShowcasedControl = screen.RefillButtonShowcasedControl;
    RevealLetterHintButton.Reset(screen.GetHintButton(HintType::RevealLetter));
    RemoveLetterHintButton.Reset(screen.GetHintButton(HintType::RemoveLetter));
    RevealWordHintButton.Reset(screen.GetHintButton(HintType::RevealWord));
    ShuffleButton.Reset(screen.GetHintButton(HintType::Shuffle));
}

// ---- Forwarders -------------------------------------------------------------

void UIController::AnimateSolvedWord(const Word& word, std::optional<HintType> usedHint) {
    // The board learns only whether a hint was used, not which one.
    if (pw::WordBoard* board = WordBoard.Get())
        board->AnimateSolvedWord(word, usedHint.has_value());
}

void UIController::AnimateWrongWord(const Word& word) {
    if (pw::WordBoard* board = WordBoard.Get()) board->AnimateWrongWord(word.Index);
}

void UIController::AnimateFilledLetter(int wordIndex, int letterIndex) {
    if (pw::WordBoard* board = WordBoard.Get()) board->AnimateFilledLetter(wordIndex, letterIndex);
}

void UIController::AnimateRevealedLetter(int wordIndex, int letterIndex) {
    if (pw::WordBoard* board = WordBoard.Get())
        board->AnimateRevealedLetter(wordIndex, letterIndex);
}

void UIController::AnimateKeyboardPlacedLetter(int letterIndex) {
    // This letterIndex is the index of a key on the keyboard, as in the two methods below, whereas
    // the board's methods take the slot inside the word. Mixing them up would animate the wrong
    // tile.
    if (auto* keyboard = DedicatedKeyboard.Get())
        keyboard->AnimateKeyboardPlacedLetter(letterIndex);
}

void UIController::AnimateKeyboardRemovedLetter(int letterIndex) {
    if (auto* keyboard = DedicatedKeyboard.Get())
        keyboard->AnimateKeyboardRemovedLetter(letterIndex);
}

void UIController::AnimateKeyboardReturnedLetter(int letterIndex) {
    if (auto* keyboard = DedicatedKeyboard.Get()) {
        keyboard->AnimateKeyboardReturnedLetter(letterIndex);
    }
}

void UIController::ShowPraise() {
    if (pw::PraiseControl* praise = PraiseControl.Get()) praise->Show();
}

void UIController::OnRefilled() {
    pw::ScratchProgressControl* gauge = ScratchProgressControl.Get();
    if (gauge == nullptr) return;
    gauge->UpdateRefillButton();
    gauge->UpdateGaugeProgress(true);
    // A gauge without a manager still gets its button and level updated above.
    if (gauge->Manager != nullptr) gauge->Manager->UpdateEnabled();
}

void UIController::AnimateHintReward(const std::optional<Reward>& reward) {
    // Coins are left out because they have their own flight in AnimateCoins.
    if (!reward || reward->Type == RewardType::Coins) return;
    ScreenController* screens = ScreenController::TryInstance();
    if (screens == nullptr) return;
    if (screens->CurrentScreenId() != ScreenNames::Game) return;
    // The cast gives null for no current screen as well as for one of another class, and either
    // way nothing is played.
    if (auto* game = dynamic_cast<GameScreen*>(screens->CurrentScreen())) {
        game->AnimateHintReward(reward->Type);
    }
}

std::shared_ptr<const Sprite> UIController::GetRewardSprite(RewardType type) const {
    for (const RewardIcon& icon : RewardIcons) {
        // The first entry of a type wins. A type that is not listed gives null, which the caller
        // has to handle.
        if (icon.RewardType == type) return SpriteCache::Load(icon.Sprite);
    }
    return nullptr;
}

std::vector<ShowcasedControl*> UIController::GetShowcasedHintButtons(const HintData& hint) const {
    std::vector<ShowcasedControl*> controls;
    auto add = [&controls](const WeakRef<HintButton>& button) {
        // Missing buttons are left out, so the list never holds null. A null control in a request
        // would make TutorialShowcasePopup give up its whole queue.
        if (HintButton* b = button.Get()) controls.push_back(b);
    };
    switch (hint.HintType) {
        case HintType::RevealLetter:
            // Revealing a letter also brings in the shuffle button, so this one hint can give two
            // controls, while a shuffle hint gives none.
            add(RevealLetterHintButton);
            add(ShuffleButton);
            break;
        case HintType::RemoveLetter:
            add(RemoveLetterHintButton);
            break;
        case HintType::RevealWord:
            add(RevealWordHintButton);
            break;
        case HintType::Shuffle:
            break;
    }
    return controls;
}

std::vector<ShowcasedControl*> UIController::GetShowcasedHintButtons(
    const std::vector<HintData>* hints) const {
    std::vector<ShowcasedControl*> controls;
    if (hints == nullptr) return controls;
    for (const HintData& hint : *hints) {
        std::vector<ShowcasedControl*> more = GetShowcasedHintButtons(hint);
        // Nothing is filtered here: two hints of the same type put the same button in the list
        // twice.
        controls.insert(controls.end(), more.begin(), more.end());
    }
    return controls;
}

// ---- Flying coins and stars --------------------------------------------------

void UIController::OnCoinLanded(std::optional<int> balance) {
    // The balance is empty for the last coin of AnimateCoins; otherwise it is the number to show
    // at that moment.
    if (EconomyEvents::OnCoinsChanged.HasHandlers()) EconomyEvents::OnCoinsChanged(balance);
}

Sequence UIController::AnimateCoins(int amount, Vector2 from, RectTransform* to, float startDelay,
                                    float nextCoinDelay, float moveDuration) {
    // Zero or a negative amount gives no coins, and a large amount is capped at
    // MaxAnimatedCoinsAmount. With fewer coins than the amount, each one stands for a larger step
    // of the balance.
    int count = std::max(0, std::min(MaxAnimatedCoinsAmount, amount));
    return AnimateCoins(amount, std::vector<Vector2>(static_cast<std::size_t>(count), from), to,
                        startDelay, nextCoinDelay, moveDuration);
}

Sequence UIController::AnimateCoins(int amount, const std::vector<Vector2>& from, RectTransform* to,
                                    float startDelay, float nextCoinDelay, float moveDuration) {
    Sequence sequence = Sequence::Create();
    sequence.SetTarget(this);
    GameController* game = GameController::TryInstance();
    // The saved balance is taken to include the reward already, so the old one is found by
    // subtracting it. Call this after the coins are credited. Without a game controller the count
    // runs up from 0.
    int currentBalance = game != nullptr ? game->GameSave().Coins : amount;
    int previousBalance = currentBalance - amount;
    if (to == nullptr) to = DefaultAnimatedCoinsFinish.Get();
    if (to == nullptr) CommonLogger::LogWarn("Animated coins target is not defined");

    int n = static_cast<int>(from.size());
    // The caller still gets a usable sequence, but an empty one: no coin flies and no balance
    // change is raised from it.
    if (n == 0 || _coinPool == nullptr) return sequence;
    // Going from 90 to 100 with four coins gives 2.5, rounded to 2. The coins then show 90, 92 and
    // 94, and the last sends no number, so the rounding error never ends up as the final balance.
    int step = RoundHalfToEven(static_cast<double>(currentBalance - previousBalance) / n);
    // Taking the last start point is valid because n is above 0 here. It stands in for a missing
    // target, so the coins gather there.
    Vector2 target = to != nullptr ? to->Position() : from.back();
    GameObject* layer = AnimatedCoinsContainer ? &AnimatedCoinsContainer->Owner() : nullptr;
    for (int i = 0; i < n; ++i) {
        GameObject& coin = _coinPool->GetObject(layer);
        RectTransform* rect = coin.GetRectTransform();
        if (rect != nullptr) rect->SetPosition(from[static_cast<std::size_t>(i)]);
        // Hidden until its turn; otherwise the coins still waiting would all be visible at their
        // start points.
        coin.SetActive(false);
        // The callback runs later, when the coin may have been destroyed, so it checks a weak
        // reference.
        WeakRef<GameObject> coinRef(coin);
        float t = startDelay + static_cast<float>(i) * nextCoinDelay;
        sequence.InsertCallback(t, [coinRef] {
            if (GameObject* c = coinRef.Get()) c->SetActive(true);
        });
        if (rect != nullptr) InsertFlight(sequence, t, *rect, target, moveDuration);
        // Just before the coin lands; the first coin leaves the old balance shown.
        std::optional<int> shown;
        if (i < n - 1) shown = previousBalance + i * step;
        sequence.InsertCallback(t + 0.9f * moveDuration, [shown] {
            PlayLandingFeedback();
            OnCoinLanded(shown);
        });
    }
    ObjectPool* pool = _coinPool.get();
    // Landed coins stay at the target and go back together once the whole sequence is over.
    sequence.OnComplete([pool] { pool->ReturnAllObjectsToPool(); });
    return sequence;
}

Sequence UIController::AnimateStars(int previousBalance, int afterBalance, float startDelay,
                                    float nextStarDelay, float moveDuration) {
    Sequence sequence = Sequence::Create();
    sequence.SetTarget(this);
    pw::ScratchProgressControl* gauge = ScratchProgressControl.Get();
    // One star flies for each star active on the gauge. Unlike AnimateCoins, both balances come
    // from the caller and the save is not read.
    std::vector<GameObject*> stars =
        gauge != nullptr ? gauge->GetActiveStars() : std::vector<GameObject*>{};
    int n = static_cast<int>(stars.size());
    // No gauge, no active star or no pool gives an empty sequence, and the balance is not counted
    // up.
    if (n == 0 || _starPool == nullptr) return sequence;
    int step = RoundHalfToEven(static_cast<double>(afterBalance - previousBalance) / n);
    RectTransform* to = DefaultAnimatedCoinsFinish.Get();
    if (to == nullptr) CommonLogger::LogWarn("Animated coins target is not defined");
    GameObject* layer = AnimatedStarsContainer ? &AnimatedStarsContainer->Owner() : nullptr;
    for (int i = 0; i < n; ++i) {
        GameObject* gaugeStar = stars[static_cast<std::size_t>(i)];
        Vector2 start = gaugeStar->GetRectTransform() != nullptr
                            ? gaugeStar->GetRectTransform()->Position()
                            : Vector2{};
        GameObject& star = _starPool->GetObject(layer);
        RectTransform* rect = star.GetRectTransform();
        if (rect != nullptr) rect->SetPosition(start);
        star.SetActive(false);
        WeakRef<GameObject> starRef(star);
        WeakRef<GameObject> gaugeRef(gaugeStar);
        float t = startDelay + static_cast<float>(i) * nextStarDelay;
        sequence.InsertCallback(t, [starRef, gaugeRef] {
            // The gauge's own star goes out at the moment its flying copy appears in the same
            // place, so the star seems to lift off the gauge.
            if (GameObject* g = gaugeRef.Get()) g->SetActive(false);
            if (GameObject* s = starRef.Get()) s->SetActive(true);
        });
        if (rect != nullptr) {
            // Without a target the star stays where it started, but the landing below still comes
            // on time and counts the balance.
            InsertFlight(sequence, t, *rect, to != nullptr ? to->Position() : start, moveDuration);
        }
        // Going from 100 to 110 with three stars gives a step of 3, so they show 103, 106 and 110.
        // The last takes afterBalance itself to absorb the rounding. Unlike the first coin, the
        // first star already raises the number.
        int shown = i < n - 1 ? previousBalance + step * (i + 1) : afterBalance;
        sequence.InsertCallback(t + moveDuration, [shown, starRef] {
            PlayLandingFeedback();
            OnCoinLanded(shown);
            // Each star vanishes as it lands instead of waiting at the target for the rest; the
            // pool takes them all back at the end.
            if (GameObject* s = starRef.Get()) s->SetActive(false);
        });
    }
    ObjectPool* pool = _starPool.get();
    sequence.OnComplete([pool] { pool->ReturnAllObjectsToPool(); });
    return sequence;
}

// ---- Point effects -----------------------------------------------------------

GameObject* UIController::ShowPointEffect(ObjectPool* pool, Vector2 position) {
    // Callers must expect null: it is the normal result with particles off or without a template.
    if (!_vfxOn || pool == nullptr) return nullptr;
    GameObject& effect = pool->GetObject(EffectsContainer.Get());
    // Placed before it is switched on, so a reused effect does not start at the spot of its last
    // use.
    if (RectTransform* rect = effect.GetRectTransform()) rect->SetPosition(position);
    effect.SetActive(true);
    return &effect;
}

void UIController::ShowCoinBlastExplosionVfx(Vector2 position) {
    ShowPointEffect(_coinBlastPool.get(), position);
}

void UIController::ShowStarPopVfx(Vector2 position) {
    ShowPointEffect(_starPopPool.get(), position);
}

void UIController::ShowHintVfx(HintType type, Vector2 position) {
    if (type == HintType::Shuffle) return;
    GameObject* effect = ShowPointEffect(GetVfxPool(type), position);
    if (effect == nullptr) return;
    // A pooled object can carry a scale over from earlier use, so hint effects are set back to
    // full size.
    if (RectTransform* rect = effect->GetRectTransform()) rect->SetLocalScale(1.0f);
}

ObjectPool* UIController::GetVfxPool(HintType type) const {
    switch (type) {
        case HintType::RevealLetter:
            return _revealLetterPool.get();
        case HintType::RemoveLetter:
            return _removeLetterPool.get();
        case HintType::RevealWord:
            return _revealWordPool.get();
        case HintType::Shuffle:
            break;
    }
    // Shuffle has no pool; the other types also give null when Awake built none for them.
    return nullptr;
}

// ---- Ambient effect ------------------------------------------------------------

void UIController::SetBackgroundVfx(ScreenNames screen, bool on) {
    if (!_vfxOn) return;
    // Without a game controller, level or album this stays None, and the loop at the end switches
    // off the items with any other id.
    VFXNames chosen = VFXNames::None;
    std::vector<Color> colors;
    auto useAlbum = [&](const Album* album) {
        if (album == nullptr) return;
        chosen = album->Info.BackgroundVfx;
        colors = album->Info.BackgroundVFXColors;
    };
    if (GameController* game = GameController::TryInstance()) {
        switch (screen) {
            case ScreenNames::Game:
                if (game->CurrentLevel() && game->CurrentLevel()->IsDailyPuzzle) {
                    // The daily puzzle takes its effect from the content data instead of an album,
                    // and the colour list stays empty.
                    chosen = game->ContentData().DailyPuzzleBackgroundVfx;
                } else if (game->CurrentLevel()) {
                    useAlbum(game->CurrentLevel()->Album);
                }
                break;
            case ScreenNames::Album:
                useAlbum(game->CurrentAlbum().get());
                break;
            case ScreenNames::LevelCompleted:
                // A completed daily puzzle has no album, so no effect.
                if (game->CompletedLevelInfo() && game->CompletedLevelInfo()->CompletedLevel) {
                    useAlbum(game->CompletedLevelInfo()->CompletedLevel->Album);
                }
                break;
            default:
                break;
        }
    }
    _activeVfx = on ? chosen : VFXNames::None;
    for (const WeakRef<VFXItem>& entry : BackgroundVFXList) {
        VFXItem* item = entry.Get();
        if (item == nullptr) continue;
        // Turning the effect off deactivates every listed item, whichever screen asked for it.
        bool active = on && item->Id == chosen;
        // Only an item that was off is recoloured and prewarmed. One that is already running is
        // left alone, so moving between two screens with the same effect does not restart it.
        bool activating = active && !item->Owner().ActiveSelf();
        // The colours are set while the item is still inactive, and Prewarm comes after
        // activation, so it works on an item that is switched on and has its final colours.
        if (activating) item->UpdateRender(colors);
        item->Owner().SetActive(active);
        if (activating) item->Prewarm();
    }
}

}  // namespace pw
