#pragma once

#include <memory>

namespace pw {

class IGameStorage;

// The consent and terms flags. Every write is committed at once, so an answer
// of the player survives a crash.
class LegalRepository {
public:
    static constexpr const char* HasUserConsentKey = "HasUserConsentKey";
    static constexpr const char* HasAcceptedTermsKey = "HasAcceptedTermsKey";
    static constexpr const char* HasAskedAboutConsentKey = "HasAskedAboutConsentKey";
    static constexpr const char* IsConsentRequiredKey = "IsConsentRequiredKey";

    explicit LegalRepository(std::unique_ptr<IGameStorage> gameStorage);
    ~LegalRepository();

    bool HasUserConsent();
    void SetUserConsent(bool value);
    bool HasAskedAboutConsent();
    void MarkAskedAboutConsent();
    bool HasAcceptedTerms();
    void AcceptTerms();
    bool IsConsentRequired();
    void SetConsentRequired(bool value);

private:
    void Write(const char* key, bool value);

    std::unique_ptr<IGameStorage> _gameStorage;
};

}  // namespace pw
