/*
 * Keeps one boolean per tutorial stage, per hint and per one-time tip in the storage it owns.
 * Every flag reads false until its setter has run, and the setters only ever write true, so
 * nothing here makes a tip due again. Stage and hint keys are built from the enum value, the other
 * tips use fixed keys.
 */
#include "features/tutorial_repository.h"

#include <utility>

#include <fmt/format.h>

#include "persistence/i_game_storage.h"
#include "platform/services/text.h"

namespace pw {

TutorialRepository::TutorialRepository(std::unique_ptr<IGameStorage> gameStorage)
    : _gameStorage(std::move(gameStorage)) {}

TutorialRepository::~TutorialRepository() = default;

std::string TutorialRepository::TutorialStageKey(TutorialStage stage) {
    // Built from the number, so renaming a stage keeps its flag, while renumbering one would make
    // it read another stage's flag or none.
    return fmt::format("tutorial-stage-finished-{}", static_cast<int>(stage));
}

std::string TutorialRepository::HintTutorialKey(HintType hintType) {
    // Built from the hint's name, so here a changed name loses the flag and the hint's tip would
    // show again. Lowercasing makes the key independent of the name's capitals.
    return fmt::format("tutorial-hint-shown-{}", ToLowerInvariant(HintTypeName(hintType)));
}

bool TutorialRepository::IsTutorialStageFinished(TutorialStage stage) {
    return _gameStorage->GetBool(TutorialStageKey(stage), false, false);
}

void TutorialRepository::SetTutorialStageFinished(TutorialStage stage) {
    _gameStorage->SetBool(TutorialStageKey(stage), true, false);
}

bool TutorialRepository::IsHintTutorialShown(HintType hintType) {
    return _gameStorage->GetBool(HintTutorialKey(hintType), false, false);
}

void TutorialRepository::SetHintTutorialAsShown(HintType hintType) {
    _gameStorage->SetBool(HintTutorialKey(hintType), true, false);
}

bool TutorialRepository::IsRefillButtonTutorialShown() {
    return _gameStorage->GetBool(RefillButtonShownKey, false, false);
}

void TutorialRepository::SetRefillButtonTutorialShown() {
    _gameStorage->SetBool(RefillButtonShownKey, true, false);
}

bool TutorialRepository::IsAlbumsTipShown() {
    return _gameStorage->GetBool(AlbumsTipShownKey, false, false);
}

void TutorialRepository::SetAlbumsTipShown() {
    _gameStorage->SetBool(AlbumsTipShownKey, true, false);
}

bool TutorialRepository::IsDailyPuzzleTipShown() {
    return _gameStorage->GetBool(DailyPuzzleTipShownKey, false, false);
}

void TutorialRepository::SetDailyPuzzleTipShown() {
    _gameStorage->SetBool(DailyPuzzleTipShownKey, true, false);
}

}  // namespace pw
