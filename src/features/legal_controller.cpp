/*
 * Runs the terms and consent flow on top of flags kept in the repository. On awake, unless the
 * player was already asked, a routine queries the consent service, turns the answer into a
 * UserLocation and stores from it whether consent is required. Failures along the way leave the
 * location Unknown, which counts as required. Accepting the terms stores its flags before it
 * starts advertising. The flags are not cached here, so getters and toggles go to the repository
 * each time.
 */
#include "features/legal_controller.h"

#include <exception>

#include <fmt/format.h>

#include "core/game_settings.h"
#include "features/ads_controller.h"
#include "features/feature_context.h"
#include "features/legal_repository.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/wait_until.h"
#include "platform/services/browser.h"
#include "platform/services/common_logger.h"
#include "platform/services/json.h"
#include "platform/services/web_request.h"

namespace pw {

LegalController::LegalController()
    : _repository(std::make_unique<LegalRepository>(std::make_unique<PreferencesGameStorage>())) {}

// Placed here because the header only forward-declares LegalRepository and WebRequest, and
// deleting the unique_ptr members needs both types complete.
LegalController::~LegalController() = default;

void LegalController::Awake() {
    // Once the player has been through the terms step the check never runs again.
    if (!_repository->HasAskedAboutConsent()) StartRoutine(CheckIsInEEA());
}

bool LegalController::HasConsent() {
    return _repository->HasUserConsent();
}

bool LegalController::HasAskedAboutConsent() {
    return _repository->HasAskedAboutConsent();
}

bool LegalController::HasAcceptedTerms() {
    return _repository->HasAcceptedTerms();
}

bool LegalController::IsConsentRequired() {
    return _repository->IsConsentRequired();
}

void LegalController::AcceptTerms() {
    _repository->AcceptTerms();
    // Also marks the player as asked, so the next Awake starts no location check. Both flags are
    // committed before advertising initialises.
    _repository->MarkAskedAboutConsent();
    // Without an AdsController the acceptance is still stored; only the initialisation is skipped.
    if (AdsController* found = AdsController::TryInstance()) found->Initialize();
}

void LegalController::MarkAskedAboutConsent() {
    _repository->MarkAskedAboutConsent();
}

void LegalController::SetUserConsent(bool hasConsent) {
    CommonLogger::Log(fmt::format("Setting user consent to {}", hasConsent ? "True" : "False"));
    _repository->SetUserConsent(hasConsent);
}

bool LegalController::ToggleUserConsent() {
    // With nothing stored yet HasConsent falls back to true, so a first toggle withdraws consent.
    bool consent = !HasConsent();
    SetUserConsent(consent);
    return consent;
}

void LegalController::OpenPrivacyPolicy() {
    OpenDocument(PrivacyPolicyUrl);
}

void LegalController::OpenTermsOfService() {
    OpenDocument(TermsOfServiceUrl);
}

void LegalController::OpenPrivacyAndTerms() {
    OpenDocument(PrivacyAndTermsUrl);
}

void LegalController::OpenDocument(const std::string& url) {
    // The browser itself refuses (and logs) a malformed address.
    if (url.empty()) return;
    Browser::OpenUrl(url);
}

std::string LegalController::ConsentServiceUrl() const {
    // The component's own host wins over the settings' one.
    std::string host = ConsentServiceHost.empty() ? FeatureContext::Settings().ConsentServiceHost
                                                  : ConsentServiceHost;
    if (host.empty()) return "";
    // The parts are joined as they are: a port has to come with the host, and the path brings its
    // own leading slash.
    std::string url = fmt::format("{}://{}{}", ConsentServiceScheme, host, ConsentServicePath);
    return Browser::IsWellFormedHttpUrl(url) ? url : "";
}

std::string_view LegalController::UserLocationName(UserLocation location) {
    switch (location) {
        case UserLocation::Unknown:
            return "Unknown";
        case UserLocation::InEEA:
            return "InEEA";
        case UserLocation::NotInEEA:
            return "NotInEEA";
    }
    // Reached only by a value outside the enum, such as one made by a cast; the switch covers each
    // named location.
    return "Unknown";
}

LegalController::UserLocation LegalController::ParseConsentAnswer(std::string_view body,
                                                                  std::string& error) {
    Json answer;
    // Parse failures are turned into Unknown plus a reason here, so malformed text from the
    // service does not throw into the routine.
    try {
        answer = Json::Parse(body);
    } catch (const std::exception& e) {
        error = fmt::format("the answer is not JSON: {}", e.what());
        return UserLocation::Unknown;
    }
    if (!answer.IsObject()) {
        error = "the answer is not a JSON object";
        return UserLocation::Unknown;
    }
    Json member = answer[InEeaMember];
    // Only a real boolean counts: a member holding the text "false" gives Unknown, and so leads to
    // consent being required.
    if (!member.IsBool()) {
        error = fmt::format("the answer has no boolean \"{}\"", InEeaMember);
        return UserLocation::Unknown;
    }
    // The member is also true when the service cannot place the player, so InEEA covers that case
    // as well.
    return member.AsBool() ? UserLocation::InEEA : UserLocation::NotInEEA;
}

Routine LegalController::CheckIsInEEA() {
    // Stays true until the result is stored, so once IsCheckingLocation turns false after a check,
    // IsConsentRequired reflects its outcome.
    _checkingLocation = true;
    UserLocation location = UserLocation::Unknown;
    std::string error;
    std::string url = ConsentServiceUrl();
    if (url.empty()) {
        error = "no valid consent service address";
    } else {
        WebRequestOptions options;
        options.Timeout = LocationCheckTimeout;
        options.MaxBodyBytes = MaxAnswerBytes;
        // A throwing Get leaves _request null, so the wait below is skipped and the flow still
        // reaches ApplyLocation with Unknown.
        try {
            _request = WebRequest::Get(url, std::move(options));
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    bool offline = false;
    if (_request) {
        // Suspends the routine until the request is done, error included. The request is a member,
        // so the condition reads it through this.
        co_await WaitUntil([this] { return _request->IsDone(); });
        if (_request->IsError()) {
            error = _request->Error();
            offline = _request->IsUnreachable();
        } else {
            // Fills error when the answer is unusable, which then ends in the warning below
            // although the request itself succeeded.
            location = ParseConsentAnswer(_request->Text(), error);
        }
    }
    if (offline) {
        // Playing offline is normal, not a fault: the player is simply asked.
        CommonLogger::Log(fmt::format("Could not reach the consent service: {}", error));
    } else if (!error.empty()) {
        CommonLogger::LogWarn(fmt::format("Error when checking users location, error: {}", error));
    }
    // Runs on success and failure alike. An answer of false gives NotInEEA and stores false; true,
    // a time-out or a missing address stores true.
    ApplyLocation(location);
    // Released only now, after its error and text have been read.
    _request.reset();
    _checkingLocation = false;
}

void LegalController::ApplyLocation(UserLocation location) {
    _userLocation = location;
    // Only a clear "not in the EEA" spares the player the prompt.
    _repository->SetConsentRequired(location != UserLocation::NotInEEA);
    CommonLogger::Log(fmt::format("User EEA: {}", UserLocationName(location)));
}

}  // namespace pw
