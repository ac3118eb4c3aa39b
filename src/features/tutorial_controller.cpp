/*
 * Drives the guided lesson as a small state machine fed by the game controller's events, and keeps
 * track of the one-time tips. Start subscribes the handlers; each handler checks that the level or
 * the current stage fits before it moves on through SetCurrentStage, which stores, reports and
 * announces the stage. What was already reported or shown is asked of the repository, while the
 * stage, the last level and the select-word tip's state live in memory. Scratch progress, closed
 * explanations and shown tips are told to it through public methods.
 */
#include "features/tutorial_controller.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/analytics.h"
#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/level.h"
#include "core/level_save.h"
#include "core/statistics.h"
#include "core/word.h"
#include "features/feature_context.h"
#include "features/tutorial_repository.h"
#include "frame/popup_controller.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/random.h"

namespace pw {

TutorialController::TutorialController()
    : _repository(
          std::make_unique<TutorialRepository>(std::make_unique<PreferencesGameStorage>())) {}

TutorialController::~TutorialController() = default;

void TutorialController::Start() {
    // Logged directly because LoadingScreen is already the initial stage, so there is no change to
    // announce.
    TryLogTutorialStage(TutorialStage::LoadingScreen);
    if (GameController* game = GameController::TryInstance()) FollowGame(*game);
}

void TutorialController::OnDestroy() {
    // The handlers capture this object, so they must be gone before it is.
    _gameEvents.Clear();
}

void TutorialController::FollowGame(GameController& game) {
    _gameEvents.Add(game.OnLevelStarted,
                    [this](const std::shared_ptr<Level>& level) { OnPlayLevel(level); });
    _gameEvents.Add(game.OnLetterPlaced, [this](Level& level, Word&, KeyboardLetter&) {
        if (level.IsTutorial()) OnLetterPlaced();
    });
    _gameEvents.Add(game.OnBoardLetterTapped, [this](Level& level) {
        // A tap outside the lesson still matters while the daily puzzle's select-word tip is up,
        // because that tap ends it.
        if (level.IsTutorial() || _selectWordTipShowing) OnBoardLetterClicked();
    });
    _gameEvents.Add(game.OnWrongWord, [this](const Level* level, Word&) {
        if (level != nullptr) OnWrongWord(*level);
    });
    _gameEvents.Add(game.OnLevelCompleted, [this, &game] {
        if (game.CompletedLevelInfo() && game.CompletedLevelInfo()->CompletedLevel)
            OnCompleteLevel(*game.CompletedLevelInfo()->CompletedLevel);
    });
    _gameEvents.Add(game.OnNextLevelRequested,
                    [this](const Level& completed) { OnNextLevel(completed); });
}

void TutorialController::SetCurrentStage(TutorialStage stage) {
    // Compared before the assignment, and announced after it, so listeners that read CurrentStage
    // see the new stage. Setting the same stage again raises no event.
    bool changed = stage != _currentStage;
    _currentStage = stage;
    TryLogTutorialStage(stage);
    if (changed) OnStageChanged(stage);
}

bool TutorialController::HasCompletedTutorial() const {
    return FeatureContext::HasReachedLevel(2);
}

void TutorialController::TryLogTutorialStage(TutorialStage stage) {
    // The stored flag keeps each stage to one report, even when a wrong word sends the lesson
    // through TypeTheWord again.
    if (_repository->IsTutorialStageFinished(stage)) return;
    Analytics::OnTutorial(stage);
    _repository->SetTutorialStageFinished(stage);
}

bool TutorialController::OnPlayLevel(const std::shared_ptr<Level>& level) {
    if (!level) return false;
    // Remembered for ordinary levels too, before the lesson check. The reference is weak, so it
    // does not keep the level alive.
    _level = level;
    if (level->IsDailyPuzzle && !_repository->IsDailyPuzzleTipShown()) ShowDailyPuzzleTip(*level);
    if (!level->IsTutorial()) return false;
    // A second start of the running lesson changes nothing.
    if (_currentStage == TutorialStage::LoadingScreen) StartLesson(*level);
    return true;
}

void TutorialController::StartLesson(Level& level) {
    SetCurrentStage(TutorialStage::ScratchToReveal);
    for (Word& word : level.Words) {
        // Clamped at zero before the cast, since a negative length would become a huge unsigned
        // count.
        auto count = static_cast<std::size_t>(std::max(0, word.GetWordLengthWithoutSpecialChars()));
        // Never runs past the keys there are: a 5-letter word with 8 keys highlights the first 5,
        // and one with only 4 keys highlights those 4.
        count = std::min(count, word.KeyboardLetters.size());
        for (std::size_t i = 0; i < count; ++i)
            word.KeyboardLetters[i].HighlightedByTutorial = true;
    }
}

void TutorialController::ShowDailyPuzzleTip(Level& level) {
    // Recorded before the popup is asked for, so the tip counts as shown even when there is no
    // popup controller.
    _repository->SetDailyPuzzleTipShown();
    // The last word is selected so that the tip can point at another one.
    int last = static_cast<int>(level.Words.size()) - 1;
    // Matched by the word's Index, not its place in the list: with three words, the one with Index
    // 2 is selected and the others are deselected. An empty list gives -1 and the loop does
    // nothing.
    for (Word& word : level.Words)
        word.IsSelected = word.Index == last;
    PopupController* popups = PopupController::TryInstance();
    if (popups == nullptr) return;
    // Runs when the popup closes, however it was closed. The flag is set before the event so that
    // a listener already finds the tip showing.
    PopupClosed closed = [this](bool, const std::optional<PopupData>&) {
        _selectWordTipShowing = true;
        OnSelectWordTipRequested();
    };
    popups->Show(PopupNames::TutorialDailyPuzzle, std::nullopt, std::move(closed));
}

// Takes one step per call and does not look at the gauge itself; the caller compares it with the
// thresholds. In other stages the call does nothing.
void TutorialController::OnReachedScratchThreshold() {
    if (_currentStage == TutorialStage::ScratchToReveal) {
        SetCurrentStage(TutorialStage::ScratchMore);
    } else if (_currentStage == TutorialStage::ScratchMore) {
        SetCurrentStage(TutorialStage::TapOnKeyboard);
    }
}

void TutorialController::OnLetterPlaced() {
    // Both branches leave TapOnKeyboard and no handler here returns to it, so later letters do not
    // draw again.
    if (_currentStage == TutorialStage::TapOnKeyboard) {
        // Half the players get the short lesson, decided once per lesson run.
        if (Random::Range(0, 2) == 1) {
            SetCurrentStage(TutorialStage::TypeTheWord);
            Analytics::SetFastTutorial();
        } else {
            SetCurrentStage(TutorialStage::TapToRemove);
            Analytics::SetFullTutorial();
        }
    }
}

void TutorialController::OnBoardLetterClicked() {
    if (_currentStage == TutorialStage::WrongWord || _currentStage == TutorialStage::TapToRemove) {
        SetCurrentStage(TutorialStage::TypeTheWord);
        // The lesson uses up this tap; the select-word tip is only ended by a tap that did not
        // advance the lesson.
        return;
    }
    if (_selectWordTipShowing) {
        _selectWordTipShowing = false;
        OnSelectWordTipEnded();
    }
}

void TutorialController::OnWrongWord(const Level& level) {
    if (!level.IsTutorial()) return;
    // The wrong-word tip shows at the next render; the next board tap moves on.
    SetCurrentStage(TutorialStage::WrongWord);
}

void TutorialController::OnCompleteLevel(const Level& completedLevel) {
    if (!completedLevel.IsTutorial()) return;
    // A level without progress counts as having no stars left and finishes at once. With 2 stars
    // left the lesson waits in StarsExplanation until OnShownStarsExplanation finishes it.
    int remainingStars = completedLevel.Progress ? completedLevel.Progress->RemainingStars : 0;
    if (remainingStars <= 0) {
        FinishTutorialLevel();
    } else {
        SetCurrentStage(TutorialStage::StarsExplanation);
    }
}

void TutorialController::FinishTutorialLevel() {
    // Victory is announced before the game is told to finish the level, so the stage is already
    // right for whatever FinishLevel sets off.
    SetCurrentStage(TutorialStage::Victory);
    if (GameController* game = FeatureContext::Game()) game->FinishLevel();
}

void TutorialController::OnNextLevel(const Level& completedLevel) {
    if (completedLevel.IsTutorial()) SetCurrentStage(TutorialStage::Next);
}

void TutorialController::OnRefillAvailable() {
    if (_repository->IsRefillButtonTutorialShown()) return;
    OnRefillTipDue();
}

void TutorialController::SetRefillTipShown() {
    _repository->SetRefillButtonTutorialShown();
}

bool TutorialController::IsAlbumsTipShown() {
    return _repository->IsAlbumsTipShown();
}

void TutorialController::SetAlbumsTipShown() {
    _repository->SetAlbumsTipShown();
}

std::vector<HintData> TutorialController::GetTutorialApplicableHints(const Level& level) {
    (void)level;
    const pw::Statistics& statistics = FeatureContext::Statistics();
    std::vector<HintData> applicable;
    for (const HintData& hint : FeatureContext::Settings().HintData) {
        if (_repository->IsHintTutorialShown(hint.HintType)) continue;
        // Below its level a hint is explained once the player holds one; Shuffle
        // is never collected, so it waits for its level.
        bool reached = statistics.CommonLevelsCompleted >= hint.TutorialAtLevel - 1;
        if (reached || statistics.GetHintsCollected(hint.HintType) > 0) applicable.push_back(hint);
    }
    return applicable;
}

// Asking for the applicable hints marks nothing, so a hint keeps being returned until this is
// called for it.
void TutorialController::SetHintTutorialAsShown(HintType hintType) {
    _repository->SetHintTutorialAsShown(hintType);
}

}  // namespace pw
