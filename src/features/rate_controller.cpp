/*
 * Keeps the rate prompt's record in memory, answers whether the prompt may be shown, and updates
 * the record once it is answered. Awake loads the record from the repository; CanAskForRate then
 * weighs it against the settings and the running session. CompleteRate changes the record, commits
 * it, reports the rating and may open the store page.
 */
#include "features/rate_controller.h"

#include "core/analytics.h"
#include "core/game_settings.h"
#include "features/feature_context.h"
#include "features/rate_repository.h"
#include "features/session_controller.h"
#include "persistence/preferences_game_storage.h"
#include "platform/services/browser.h"

namespace pw {

namespace {

// The session as the session controller measures it; none without one.
std::optional<SessionInfo> CurrentSession() {
    SessionController* session = SessionController::TryInstance();
    if (session == nullptr) return std::nullopt;
    return session->GetCurrentSessionInfo();
}

}  // namespace

RateController::RateController()
    : _repository(std::make_unique<RateRepository>(std::make_unique<PreferencesGameStorage>())) {}

RateController::~RateController() = default;

void RateController::Awake() {
    Load();
}

void RateController::Load() {
    _rateInfo = _repository->GetRateInfo();
}

bool RateController::CanAskForRate() const {
    const GameSettings& settings = FeatureContext::Settings();
    if (_rateInfo.Completed) return false;
    if (_rateInfo.AskedTimes >= settings.RateMaxAskAttempts) return false;
    // With no session to measure, the answer is no.
    std::optional<SessionInfo> session = CurrentSession();
    if (!session) return false;
    if (session->SessionNumber < settings.RateMinSessionNumber) return false;
    if (session->DurationSeconds < settings.RateMinSessionDurationSeconds) return false;
    // Zero or less skips the spacing check. Otherwise, with an interval of 3 and a last prompt in
    // session 5, session 7 is refused (2) and session 8 allowed (3).
    return _rateInfo.LastAskedAtSession <= 0 ||
           session->SessionNumber - _rateInfo.LastAskedAtSession >= settings.RateSessionsInterval;
}

void RateController::CompleteRate(std::optional<int> userRating) {
    const GameSettings& settings = FeatureContext::Settings();
    // Worked out before Completed is overwritten below, since it depends on the old value. A
    // prompt closed without a rating never redirects.
    bool redirect =
        userRating && *userRating >= settings.RateMinStarsToRedirect && !_rateInfo.Completed;
    _rateInfo.AskedTimes += 1;
    // A redirect ends the asking at once; otherwise the last permitted attempt does, whatever the
    // rating.
    _rateInfo.Completed = redirect || _rateInfo.AskedTimes >= settings.RateMaxAskAttempts;
    std::optional<SessionInfo> session = CurrentSession();
    _rateInfo.LastAskedAtSession = session ? session->SessionNumber : 0;
    _repository->SetRateInfo(_rateInfo);
    _repository->CommitChanges();
    Analytics::OnRate(userRating);
    // The desktop build follows the phone build it ships beside, so the store page
    // is the Android one.
    if (redirect) Browser::OpenUrl(settings.AndroidAppUrl);
}

}  // namespace pw
