/*
 * Drives the scratch gauge from coverage reports. Awake builds the star pool, Start subscribes to
 * the surface, and Setup must run for each level to bind that level's layer to the card. From then
 * on OnScratchProgress does the work: the level converts coverage into a gauge value, which moves
 * the bar, pops stars and refreshes the refill button. The level's save is the shared state: its
 * RemainingStars decides which stars show, where they sit and whether a refill is offered. Entries
 * of _stars match StarPositions by index.
 */
#include "gameplay_ui/scratch_progress_control.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/effects_settings.h"
#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/level.h"
#include "core/level_save.h"
#include "features/media_controller.h"
#include "features/tutorial_controller.h"
#include "frame/object_pool.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/erase_progress.h"
#include "gameplay_ui/scratch_card.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/ui_controller.h"
#include "platform/engine/math.h"
#include "platform/render/render_texture.h"
#include "platform/services/common_logger.h"
#include "platform/ui/animator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pw {
namespace {

// Only the starting size of the pool; EnsureStars asks it for as many stars as the level needs.
constexpr int InitialStarPoolSize = 5;

void PlaySound(Sfx sfx) {
    if (MediaController* found = MediaController::TryInstance()) found->PlaySound(sfx);
}

void Vibrate(VibrationTypes type) {
    if (MediaController* found = MediaController::TryInstance()) found->Vibrate(type);
}

}  // namespace

// Constructor and destructor are defined here, not in the header, because _starsPool is a
// unique_ptr to ObjectPool, which the header only forward-declares; destroying it needs the
// complete type.
ScratchProgressControl::ScratchProgressControl() = default;

ScratchProgressControl::~ScratchProgressControl() = default;

void ScratchProgressControl::Awake() {
    // Without a template there is no pool: EnsureStars then returns early and _stars stays empty,
    // which the loops over it accept.
    if (StarTemplate) {
        _starsPool = std::make_unique<ObjectPool>(StarTemplate, InitialStarPoolSize, &Owner(),
                                                  PoolBehaviour::Deactivate);
    }
    // May stay null if no GameController exists yet; Setup tries again.
    if (GameController* game = GameController::TryInstance()) _gameSettings = &game->GameSettings();
    // An unset option leaves _animationsOn at its default of true.
    if (std::optional<bool> on = EffectsSettings::Animations()) _animationsOn = *on;
    if (RefillPrice != nullptr && _gameSettings != nullptr) {
        RefillPrice->SetText(std::to_string(_gameSettings->RefillPrice));
    }
}

void ScratchProgressControl::Start() {
    if (ScreenController* screens = ScreenController::TryInstance()) {
        _screenToken = screens->OnScreenChanged +=
            [this](std::optional<ScreenNames> previous, ScreenNames next) {
                OnScreenChanged(previous, next);
            };
    }
    if (Manager == nullptr) return;
    if (Manager->Progress != nullptr) {
        // The weak reference records which object was subscribed to, so OnDestroy detaches from
        // that one even if Manager points elsewhere by then, and skips it if it is gone.
        _subscribedProgress.Reset(Manager->Progress);
        _progressToken = Manager->Progress->OnProgress +=
            [this](float progress) { OnScratchProgress(progress); };
    }
    if (Manager->Card != nullptr) {
        _subscribedCard.Reset(Manager->Card);
        // A single callback slot, assigned rather than added to, so OnDestroy clears it with
        // nullptr instead of a token.
        Manager->Card->OnTryingToScratch = [this] { OnTryingToScratch(); };
    }
}

// The handlers registered in Start capture this, so they must be removed before the component goes
// away.
void ScratchProgressControl::OnDestroy() {
    if (ScreenController* found = ScreenController::TryInstance())
        found->OnScreenChanged -= _screenToken;
    if (EraseProgress* progress = _subscribedProgress.Get()) progress->OnProgress -= _progressToken;
    if (ScratchCard* card = _subscribedCard.Get()) card->OnTryingToScratch = nullptr;
    OnStarPopped.Clear();
}

void ScratchProgressControl::Setup() {
    GameController* game = GameController::TryInstance();
    _currentLevel = game != nullptr ? game->CurrentLevel() : nullptr;
    if (_gameSettings == nullptr && game != nullptr) _gameSettings = &game->GameSettings();
    // With no level or save the remaining count reads as 0, which hides every star and the refill
    // button. The layer, the bar and the tutorial watch are left as they were.
    if (!_currentLevel || !_currentLevel->Progress || Manager == nullptr ||
        Manager->Card == nullptr) {
        UpdateStarsVisibility();
        UpdateRefillButton();
        return;
    }
    LevelSave& save = *_currentLevel->Progress;
    // A save can hold any number; a level never has more stars than positions.
    int starCount = static_cast<int>(_currentLevel->StarPositions().size());
    // The clamped value is written back because later steps use it as an index bound: with 3
    // positions, a saved 7 becomes 3 and -2 becomes 0.
    save.RemainingStars = std::clamp(save.RemainingStars, 0, starCount);

    // The layer is connected before progress is updated, so that coverage is taken from this
    // level's mask. The stars come before it too, since a report can pop one and PopStar looks it
    // up in _stars.
    ConnectLayer(*_currentLevel);
    EnsureStars(save.RemainingStars);
    if (Manager->Progress != nullptr) Manager->Progress->UpdateProgress();
    // A report equal to the previous level's last one is skipped; the bar must
    // still show this level's gauge.
    UpdateGaugeProgress(false);
    UpdateStarsVisibility();
    UpdateStarPositions();
    UpdateRefillButton();
    UpdateTutorial();
}

// Tries three sources in order: the render texture kept in the save, then the loaded mask copied
// into a new texture, then a fresh layer from the card. Whichever is used ends up in
// save.RenderTexture, so the next Setup of this level can take the first branch. Needs
// level.Progress and Manager->Card, which Setup checks.
void ScratchProgressControl::ConnectLayer(Level& level) {
    LevelSave& save = *level.Progress;
    ScratchCard& card = *Manager->Card;
    Manager->ShowLayer();
    // A layer released after its level was completed cannot be scratched again;
    // it is made again as if the level were new.
    if (save.RenderTexture && !save.RenderTexture->IsCreated()) save.RenderTexture.reset();
    if (save.RenderTexture) {
        card.SetScratchRenderTexture(save.RenderTexture);
        return;
    }
    // A saved mask of another size than the surface's is damaged (or hostile):
    // the level starts covered, as with one that does not decode.
    if (save.LoadedTexture && !save.LoadedTexture->Empty() &&
        card.MaskSize() != std::pair{save.LoadedTexture->Width(), save.LoadedTexture->Height()}) {
        auto [width, height] = card.MaskSize();
        CommonLogger::LogWarn(fmt::format(
            "Could not restore the scratch layer of level {}: it is {}x{}, the surface needs {}x{}",
            level.Id, save.LoadedTexture->Width(), save.LoadedTexture->Height(), width, height));
        // Dropping the mask makes the next test fail, so control falls through to the fresh layer.
        save.LoadedTexture.reset();
    }
    if (save.LoadedTexture && !save.LoadedTexture->Empty()) {
        auto restored = std::make_shared<RenderTexture>(save.LoadedTexture->Width(),
                                                        save.LoadedTexture->Height());
        restored->CopyFrom(*save.LoadedTexture);
        // The save and the card share ownership of the restored texture.
        save.RenderTexture = restored;
        card.SetScratchRenderTexture(std::move(restored));
        return;
    }
    save.RenderTexture = card.StartNew();
    card.SetClearRenderTextureState(false);
    card.FillInstantly();
}

// Only grows the list: with 5 stars made and a count of 3 it adds none, and UpdateStarsVisibility
// hides the 2 left over. Stars are not handed back to the pool here.
void ScratchProgressControl::EnsureStars(int count) {
    if (!_starsPool) return;
    GameObject* frame = StarsContainerRt != nullptr ? &StarsContainerRt->Owner() : &Owner();
    while (static_cast<int>(_stars.size()) < count) {
        _stars.push_back(&_starsPool->GetObject(frame));
    }
}

// Falls back to 0 when there is nothing to measure. UpdateRefillButton reads that as an empty
// gauge, so its other conditions still matter.
float ScratchProgressControl::CurrentGauge() const {
    if (!_currentLevel || !_currentLevel->Progress || Manager == nullptr ||
        Manager->Progress == nullptr) {
        return 0.0f;
    }
    return _currentLevel->CalculateGaugeProgress(Manager->Progress->GetProgress());
}

void ScratchProgressControl::OnScratchProgress(float progress) {
    // _currentProgress starts at 0, so a first report of 0 is skipped as well; Setup sets the bar
    // itself and does not depend on a report getting through.
    if (progress == _currentProgress) return;
    if (!_currentLevel || !_currentLevel->Progress) return;
    LevelSave& save = *_currentLevel->Progress;
    float gauge = _currentLevel->CalculateGaugeProgress(progress);
    SetBarAnchor(gauge);

    // Every star is visited, highest first, so one big stroke pops each star it
    // crosses in turn.
    const std::vector<float>& positions = _currentLevel->StarPositions();
    // With positions 0.2, 0.5 and 0.8, three stars left and a gauge of 0.4, stars 2 and 1 pop and
    // star 0 stays. A gauge equal to a position keeps that star. Positions must rise with the
    // index, because PopStar takes the popped index as the new count.
    for (int i = save.RemainingStars - 1; i >= 0; --i) {
        if (i < static_cast<int>(positions.size()) &&
            gauge < positions[static_cast<std::size_t>(i)]) {
            PopStar(i);
        }
    }

    if (_detectTutorialScratchFill && gauge < _tutorialScratchFillThreshold) {
        if (TutorialController* tutorial = TutorialController::TryInstance())
            tutorial->OnReachedScratchThreshold();
        // The controller may have changed stage on being told, so the stage is read again to watch
        // the next threshold or stop watching.
        UpdateTutorial();
    }
    // Runs before InputEnabled is read below, so that a change it makes to the card's input is
    // already seen there.
    if (gauge <= 0.0f && Manager != nullptr) Manager->UpdateEnabled();
    if (Manager != nullptr && Manager->Card != nullptr && !Manager->Card->InputEnabled()) {
        UpdateRefillButton();
        UpdateGaugeProgress(false, gauge);
    }
    _currentProgress = progress;
    // A report of exactly 1 is recorded but gives no vibration or sound.
    if (progress != 1.0f) {
        Vibrate(VibrationTypes::Scratching);
        PlaySound(Sfx::Scratch);
    }
}

// The index doubles as the new count: popping star 2 leaves stars 0 and 1. The effect takes the
// star's position before UpdateStarsVisibility hides it, and OnStarPopped is raised last so
// listeners find the save and the stars already updated. Needs a current level with a save, which
// OnScratchProgress checks.
void ScratchProgressControl::PopStar(int index) {
    _currentLevel->Progress->RemainingStars = index;
    UIController* ui = UIController::TryInstance();
    if (ui != nullptr && index < static_cast<int>(_stars.size())) {
        if (RectTransform* star = _stars[static_cast<std::size_t>(index)]->GetRectTransform()) {
            ui->ShowStarPopVfx(star->Position());
        }
    }
    PlaySound(Sfx::StarPop);
    UpdateStarsVisibility();
    OnStarPopped(index);
}

void ScratchProgressControl::SetBarAnchor(float gauge) {
    if (ScratchProgressRt == nullptr) return;
    // The gauge may dip below 0 by the last stroke; the bar just ends there.
    Vector2 anchor = ScratchProgressRt->AnchorMax();
    ScratchProgressRt->SetAnchorMax({Mathf::Clamp01(gauge), anchor.y});
}

void ScratchProgressControl::UpdateGaugeProgress(bool justRefilled,
                                                 std::optional<float> gaugeProgress) {
    // A refill wins over a given value. The optional is tested, not its number, so an explicit 0
    // empties the bar instead of falling back to the current coverage.
    if (justRefilled) {
        SetBarAnchor(1.0f);
    } else if (gaugeProgress) {
        SetBarAnchor(*gaugeProgress);
    } else {
        SetBarAnchor(CurrentGauge());
    }
}

float ScratchProgressControl::DisplayedGauge() const {
    return ScratchProgressRt != nullptr ? ScratchProgressRt->AnchorMax().x : 0.0f;
}

void ScratchProgressControl::UpdateRefillButton() {
    bool shown = false;
    if (_currentLevel && _currentLevel->Progress) {
        const LevelSave& save = *_currentLevel->Progress;
        // All three must hold. An empty gauge with a star left, or with ScratchMinFill at 0, keeps
        // the button hidden.
        shown = CurrentGauge() <= 0.0f && save.RemainingStars == 0 && save.ScratchMinFill > 0.0f;
    }
    if (RefillButton != nullptr) RefillButton->SetActive(shown);
    // The tutorial shows its one-time tip on the button.
    if (TutorialController* tutorial = TutorialController::TryInstance(); shown && tutorial)
        tutorial->OnRefillAvailable();
}

bool ScratchProgressControl::IsRefillButtonShown() const {
    return RefillButton != nullptr && RefillButton->ActiveSelf();
}

void ScratchProgressControl::UpdateStarsVisibility() {
    int remaining =
        _currentLevel && _currentLevel->Progress ? _currentLevel->Progress->RemainingStars : 0;
    for (int i = static_cast<int>(_stars.size()) - 1; i >= 0; --i) {
        // With 5 stars made and 3 remaining, indices 0 to 2 show and 3 and 4 are hidden.
        _stars[static_cast<std::size_t>(i)]->SetActive(i < remaining);
    }
}

void ScratchProgressControl::UpdateStarPositions() {
    if (!_currentLevel || !_currentLevel->Progress) return;
    const std::vector<float>& positions = _currentLevel->StarPositions();
    // The smallest of the three counts keeps both lookups below in range, also when no pool exists
    // and _stars is empty.
    int count = std::min({_currentLevel->Progress->RemainingStars,
                          static_cast<int>(positions.size()), static_cast<int>(_stars.size())});
    for (int i = 0; i < count; ++i) {
        RectTransform* rect = _stars[static_cast<std::size_t>(i)]->GetRectTransform();
        if (rect == nullptr) continue;
        float at = positions[static_cast<std::size_t>(i)];
        // Giving both anchors the same x pins the star to that fraction of its frame, so 0.5 sits
        // halfway at any width; the zero offset below removes any earlier shift. The vertical
        // anchors are kept.
        rect->SetAnchors({at, rect->AnchorMin().y}, {at, rect->AnchorMax().y});
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void ScratchProgressControl::UpdateTutorial() {
    // Cleared first, so that every early return below leaves the watch off.
    _detectTutorialScratchFill = false;
    TutorialController* found = TutorialController::TryInstance();
    if (!_currentLevel || !_currentLevel->IsTutorial() || found == nullptr) return;
    TutorialController& tutorial = *found;
    std::optional<float> threshold =
        TutorialThresholdFor(tutorial.CurrentStage(), tutorial.FirstScratchFillThreshold,
                             tutorial.SecondScratchFillThreshold);
    if (!threshold) return;
    _detectTutorialScratchFill = true;
    _tutorialScratchFillThreshold = *threshold;
}

std::optional<float> ScratchProgressControl::TutorialThresholdFor(TutorialStage stage, float first,
                                                                  float second) {
    if (stage == TutorialStage::ScratchToReveal) return first;
    if (stage == TutorialStage::ScratchMore) return second;
    return std::nullopt;
}

std::vector<GameObject*> ScratchProgressControl::GetActiveStars() const {
    std::vector<GameObject*> active;
    for (GameObject* star : _stars) {
        if (star->ActiveSelf()) active.push_back(star);
    }
    return active;
}

void ScratchProgressControl::OnTryingToScratch() {
    if (!IsRefillButtonShown()) return;
    ScreenController* screens = ScreenController::TryInstance();
    if (screens == nullptr || screens->CurrentScreenId() != ScreenNames::Game) {
        return;
    }
    // The vibration does not depend on _animationsOn; only the bump does.
    Vibrate(VibrationTypes::CantScratch);
    if (_animationsOn && RefillButtonAnimator != nullptr) RefillButtonAnimator->SetTrigger("Bump");
}

void ScratchProgressControl::OnScreenChanged(std::optional<ScreenNames> previous,
                                             ScreenNames next) {
    if (Manager == nullptr) return;
    // An empty previous never equals Game, so a first screen change counts only if it leads to
    // Game.
    if (previous == ScreenNames::Game || next == ScreenNames::Game) Manager->UpdateEnabled();
}

}  // namespace pw
