/*
 * Reads and writes four independent yes/no flags, with the writes going through one helper that
 * commits. The fallbacks differ by flag: consent given and consent required start as true, asked
 * and accepted as false.
 */
#include "features/legal_repository.h"

#include <utility>

#include "persistence/i_game_storage.h"

namespace pw {

LegalRepository::LegalRepository(std::unique_ptr<IGameStorage> gameStorage)
    : _gameStorage(std::move(gameStorage)) {}

// Needs IGameStorage complete to delete it; the header only forward-declares it.
LegalRepository::~LegalRepository() = default;

void LegalRepository::Write(const char* key, bool value) {
    _gameStorage->SetBool(key, value, false);
    // Must follow SetBool, or the commit would miss the new value.
    _gameStorage->CommitChanges();
}

bool LegalRepository::HasUserConsent() {
    return _gameStorage->GetBool(HasUserConsentKey, true, false);
}

void LegalRepository::SetUserConsent(bool value) {
    Write(HasUserConsentKey, value);
}

bool LegalRepository::HasAskedAboutConsent() {
    return _gameStorage->GetBool(HasAskedAboutConsentKey, false, false);
}

void LegalRepository::MarkAskedAboutConsent() {
    Write(HasAskedAboutConsentKey, true);
}

bool LegalRepository::HasAcceptedTerms() {
    return _gameStorage->GetBool(HasAcceptedTermsKey, false, false);
}

void LegalRepository::AcceptTerms() {
    Write(HasAcceptedTermsKey, true);
}

bool LegalRepository::IsConsentRequired() {
    // Falls back to true, so consent counts as required until a location check has stored
    // otherwise.
    return _gameStorage->GetBool(IsConsentRequiredKey, true, false);
}

void LegalRepository::SetConsentRequired(bool value) {
    Write(IsConsentRequiredKey, value);
}

}  // namespace pw
