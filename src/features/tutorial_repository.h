#pragma once

#include <memory>
#include <string>

#include "core/hint_type.h"
#include "features/tutorial_stage.h"

namespace pw {

class IGameStorage;

// Which tutorial stages were reported and which one-time tips were shown. Nothing
// is committed here: the game controller's flush on pause, quit and level
// completion makes the flags durable.
class TutorialRepository {
public:
    static constexpr const char* RefillButtonShownKey = "RefillButtonShownKey";
    static constexpr const char* AlbumsTipShownKey = "AlbumsTipShownKey";
    static constexpr const char* DailyPuzzleTipShownKey = "DailyPuzzleTipShownKey";

    explicit TutorialRepository(std::unique_ptr<IGameStorage> gameStorage);
    ~TutorialRepository();

    // "tutorial-stage-finished-3".
    static std::string TutorialStageKey(TutorialStage stage);
    // "tutorial-hint-shown-revealletter".
    static std::string HintTutorialKey(HintType hintType);

    bool IsTutorialStageFinished(TutorialStage stage);
    void SetTutorialStageFinished(TutorialStage stage);
    bool IsHintTutorialShown(HintType hintType);
    void SetHintTutorialAsShown(HintType hintType);
    bool IsRefillButtonTutorialShown();
    void SetRefillButtonTutorialShown();
    bool IsAlbumsTipShown();
    void SetAlbumsTipShown();
    bool IsDailyPuzzleTipShown();
    void SetDailyPuzzleTipShown();

private:
    std::unique_ptr<IGameStorage> _gameStorage;
};

}  // namespace pw
