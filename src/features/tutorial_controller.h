#pragma once

#include <memory>
#include <vector>

#include "core/hint_data.h"
#include "core/hint_type.h"
#include "features/tutorial_stage.h"
#include "platform/engine/event.h"
#include "platform/engine/singleton_component.h"
#include "platform/engine/subscriptions.h"

namespace pw {

class GameController;
class Level;
class TutorialRepository;

// Runs the guided first level stage by stage and decides the one-time tips (the
// albums description, the refill button, each hint, the daily puzzle's word
// selection). The stage lives in memory only: a restart begins the lesson again.
class TutorialController : public SingletonComponent<TutorialController> {
public:
    TutorialController();
    ~TutorialController() override;

    // Gauge values (1 full, 0 uncovered) below which the scratch stages move on.
    float FirstScratchFillThreshold = 0.9f;
    float SecondScratchFillThreshold = 0.7f;

    // For the game screen's overlay, wired by the scene: the daily puzzle's
    // select-word tip is to show (its popup closed) or to end (a board tap).
    Event<> OnSelectWordTipRequested;
    Event<> OnSelectWordTipEnded;
    // The refill button's tip is due; whoever shows it calls SetRefillTipShown,
    // so a tip nobody could show waits for the next time.
    Event<> OnRefillTipDue;

    TutorialStage CurrentStage() const { return _currentStage; }
    // Every stage change goes through here and is reported once per installation.
    void SetCurrentStage(TutorialStage stage);
    // Raised when the stage changes: the overlay draws it and the scratch surface
    // checks whether it allows scratching.
    Event<TutorialStage> OnStageChanged;
    // At least one album level completed.
    bool HasCompletedTutorial() const;
    void TryLogTutorialStage(TutorialStage stage);
    // The level last started, while it lives.
    std::shared_ptr<Level> CurrentLevel() const { return _level.lock(); }

    // Told by the game controller each time a level starts; returns whether it is
    // the lesson level. May change the selected word of the first daily puzzle.
    bool OnPlayLevel(const std::shared_ptr<Level>& level);
    void OnReachedScratchThreshold();
    void OnLetterPlaced();
    void OnBoardLetterClicked();
    void OnWrongWord(const Level& level);
    void OnCompleteLevel(const Level& completedLevel);
    void OnNextLevel(const Level& completedLevel);
    void FinishTutorialLevel();
    void OnShownStarsExplanation() { FinishTutorialLevel(); }

    // The scratch surface shows the refill button.
    void OnRefillAvailable();
    void SetRefillTipShown();
    bool IsSelectWordTipShowing() const { return _selectWordTipShowing; }
    bool IsAlbumsTipShown();
    void SetAlbumsTipShown();
    // The hints whose tip is due: not shown yet, and either their level reached or,
    // below it, one of them already collected.
    std::vector<HintData> GetTutorialApplicableHints(const Level& level);
    void SetHintTutorialAsShown(HintType hintType);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The lesson moves on with what the player does in the game.
    void FollowGame(GameController& game);

    Subscriptions _gameEvents;
    void StartLesson(Level& level);
    void ShowDailyPuzzleTip(Level& level);

    std::unique_ptr<TutorialRepository> _repository;
    TutorialStage _currentStage = TutorialStage::LoadingScreen;
    std::weak_ptr<Level> _level;
    bool _selectWordTipShowing = false;
};

}  // namespace pw
