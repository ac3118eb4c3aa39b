/*
 * Numbers the play sessions and adds up their foreground time. The duration is the seconds banked
 * in _checkpointDuration plus the time since _checkpoint; going to the background banks the
 * running stretch, and returning either starts a new stretch or a new session. Awake loads the
 * stored number before raising it, so numbering carries on from the last run.
 */
#include "features/session_controller.h"

#include <cmath>

#include <fmt/format.h>

#include "core/game_settings.h"
#include "features/feature_context.h"
#include "features/session_repository.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/clock.h"
#include "platform/services/common_logger.h"

namespace pw {

SessionController::SessionController()
    : _repository(std::make_unique<SessionRepository>(std::make_unique<PreferencesGameStorage>())) {
}

SessionController::~SessionController() = default;

void SessionController::Awake() {
    _checkpoint = Clock::Now();
    Load();
    IncrementSessionNumber();
}

void SessionController::Load() {
    _sessionNumber = _repository->GetSessionNumber();
}

void SessionController::IncrementSessionNumber() {
    _sessionNumber += 1;
    _repository->SetSessionNumber(_sessionNumber);
    // Both halves of the duration are reset together, so the new session starts at zero.
    _checkpoint = Clock::Now();
    _checkpointDuration = 0.0;
    CommonLogger::Log(fmt::format("Session {} has started", _sessionNumber));
}

int SessionController::GetSessionDuration() const {
    double seconds = _checkpointDuration + Clock::Now().SecondsSince(_checkpoint);
    // Fractions are dropped: 59.9 seconds count as 59.
    return static_cast<int>(std::trunc(seconds));
}

SessionInfo SessionController::GetCurrentSessionInfo() const {
    return SessionInfo{_sessionNumber, GetSessionDuration()};
}

void SessionController::Save() {
    _repository->CommitChanges();
}

void SessionController::OnApplicationPause(bool paused) {
    if (paused) {
        OnEnterBackground();
    } else {
        OnEnterForeground();
    }
}

void SessionController::OnApplicationQuit() {
    Save();
}

void SessionController::OnEnterBackground() {
    DateTime now = Clock::Now();
    // One reading of the clock serves both uses, so the banked stretch ends exactly where the
    // background time begins.
    _checkpointDuration += now.SecondsSince(_checkpoint);
    _backgroundAt = now;
    // Also makes the session number durable.
    _repository->CommitChanges();
}

void SessionController::OnEnterForeground() {
    DateTime now = Clock::Now();
    int threshold = FeatureContext::Settings().RateNewSessionThresholdSeconds;
    // Strictly longer than the threshold: an absence of exactly that many seconds continues the
    // session. With 40 seconds banked, a short absence and 5 more seconds of play give 45.
    if (_backgroundAt && now.SecondsSince(*_backgroundAt) > threshold) {
        CommonLogger::Log("New session threshold exceeded. Starting a new session...");
        IncrementSessionNumber();
        // IncrementSessionNumber has already set the checkpoint.
        return;
    }
    // Time in the background is not play time.
    _checkpoint = now;
}

}  // namespace pw
