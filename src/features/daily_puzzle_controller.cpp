/*
 * Keeps two dates, the day last played and the day last completed, and answers from them whether
 * the puzzle is open. Awake loads them before Start gives the game controller the availability
 * check and listens for daily levels. Starting a puzzle changes only memory; a completion, a pause
 * or quitting writes both dates to the store.
 */
#include "features/daily_puzzle_controller.h"

#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/level.h"
#include "features/daily_puzzle_repository.h"
#include "features/feature_context.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/clock.h"

namespace pw {

DailyPuzzleController::DailyPuzzleController()
    : _repository(
          std::make_unique<DailyPuzzleRepository>(std::make_unique<PreferencesGameStorage>())) {}

DailyPuzzleController::~DailyPuzzleController() = default;

void DailyPuzzleController::Awake() {
    Load();
}

void DailyPuzzleController::Start() {
    GameController* game = GameController::TryInstance();
    if (game == nullptr) return;
    // The check captures this object, so OnDestroy has to take it back.
    game->SetDailyPuzzleAvailability(
        [this] { return GetAvailability() == Availability::Available; });
    _gameEvents.Add(game->OnDailyPuzzleStarted, [this](Level& level) { OnPlayDailyPuzzle(level); });
    _gameEvents.Add(game->OnDailyPuzzleCompleted,
                    [this](Level& level) { OnLevelCompleted(level); });
}

void DailyPuzzleController::OnDestroy() {
    // Subscriptions exist only if Start found a game controller, so the check is withdrawn only
    // where it was installed.
    if (!_gameEvents.Empty()) {
        if (GameController* game = GameController::TryInstance())
            game->SetDailyPuzzleAvailability(nullptr);
    }
    _gameEvents.Clear();
}

void DailyPuzzleController::Load() {
    // Dates changed since the last Save are lost here.
    DailyPuzzleInfo = _repository->GetDailyPuzzleInfo();
}

void DailyPuzzleController::Save() {
    _repository->SetDailyPuzzleInfo(DailyPuzzleInfo);
}

void DailyPuzzleController::OnApplicationPause(bool paused) {
    // Saves on entering the pause only; resuming changes nothing.
    if (paused) Save();
}

void DailyPuzzleController::OnApplicationQuit() {
    Save();
}

Availability DailyPuzzleController::GetAvailability() const {
    // Tested first, so a player below the level gets NotReachedLevel even after completing today's
    // puzzle.
    if (!FeatureContext::HasReachedLevel(FeatureContext::Settings().DailyPuzzleMinLevel)) {
        return Availability::NotReachedLevel;
    }
    // Equality, not order: a clock set back a day opens the puzzle again.
    if (DailyPuzzleInfo.LastCompletedAt && *DailyPuzzleInfo.LastCompletedAt == Clock::Today()) {
        return Availability::NotReadyYet;
    }
    return Availability::Available;
}

bool DailyPuzzleController::HasPlayedToday() const {
    // A puzzle started but not finished counts as played, yet GetAvailability still reports it as
    // available.
    return DailyPuzzleInfo.LastPlayedAt && *DailyPuzzleInfo.LastPlayedAt == Clock::Today();
}

void DailyPuzzleController::OnPlayDailyPuzzle(const Level& level) {
    (void)level;
    DailyPuzzleInfo.LastPlayedAt = Clock::Today();
}

void DailyPuzzleController::OnLevelCompleted(const Level& level) {
    if (!level.IsDailyPuzzle) return;
    // Begun on Monday at 23:50 and finished on Tuesday at 00:10, the puzzle is booked for Monday,
    // and Tuesday's check finds no match.
    DailyPuzzleInfo.LastCompletedAt = DailyPuzzleInfo.LastPlayedAt;
    // Into the store now: the game controller flushes the completion with it, so
    // a restart cannot pay the same puzzle twice.
    Save();
}

}  // namespace pw
