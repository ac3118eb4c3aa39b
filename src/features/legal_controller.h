#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/routine.h"
#include "platform/engine/singleton_component.h"

namespace pw {

class LegalRepository;
class WebRequest;

// The terms of use and advertising consent. At the first launches it asks the ad
// network's consent-configuration service whether the player is in the EEA (or
// cannot be placed), which decides whether the terms prompt is shown; it records
// acceptance and lets advertising start.
class LegalController : public SingletonComponent<LegalController> {
public:
    enum class UserLocation { Unknown = 0, InEEA = 1, NotInEEA = 2 };

    static constexpr std::string_view ConsentServicePath = "/getconfig/pubvendors";
    static constexpr std::string_view InEeaMember = "is_request_in_eea_or_unknown";
    static constexpr std::chrono::milliseconds LocationCheckTimeout{2000};
    // The answer is a small document; anything longer is not it.
    static constexpr std::size_t MaxAnswerBytes = 16 * 1024;

    LegalController();
    ~LegalController() override;

    // The service's host (with an optional port); empty takes the game settings'
    // ConsentServiceHost. Read when the component awakes: set it before the
    // object is first active.
    std::string ConsentServiceHost;
    // Always "https" in the game; tests point the check at a local plain server.
    std::string ConsentServiceScheme = "https";
    // The legal documents; an empty or malformed address opens nothing.
    std::string PrivacyPolicyUrl;
    std::string TermsOfServiceUrl;
    std::string PrivacyAndTermsUrl;

    // The stored flags, read at every call.
    bool HasConsent();
    bool HasAskedAboutConsent();
    bool HasAcceptedTerms();
    bool IsConsentRequired();

    // Accepted and asked become true for good, then advertising initialises.
    void AcceptTerms();
    void MarkAskedAboutConsent();
    void SetUserConsent(bool hasConsent);
    bool ToggleUserConsent();

    void OpenPrivacyPolicy();
    void OpenTermsOfService();
    void OpenPrivacyAndTerms();

    // The location check: one GET with a 2 s time-out; a failure or an answer
    // that does not say true or false counts as "consent required".
    Routine CheckIsInEEA();
    bool IsCheckingLocation() const { return _checkingLocation; }
    UserLocation CurrentUserLocation() const { return _userLocation; }
    // The full address of the service, or "" when the host makes no valid one.
    std::string ConsentServiceUrl() const;

    static std::string_view UserLocationName(UserLocation location);
    // What an answer's body says: InEEA or NotInEEA for a JSON object whose member
    // is a boolean; otherwise Unknown, with the reason in `error`.
    static UserLocation ParseConsentAnswer(std::string_view body, std::string& error);

protected:
    void Awake() override;

private:
    void OpenDocument(const std::string& url);
    void ApplyLocation(UserLocation location);

    std::unique_ptr<LegalRepository> _repository;
    UserLocation _userLocation = UserLocation::Unknown;
    std::unique_ptr<WebRequest> _request;
    bool _checkingLocation = false;
};

}  // namespace pw
