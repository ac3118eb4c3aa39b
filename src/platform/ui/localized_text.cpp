/*
 * Each change to the term or its parameters, and each language change while enabled, leads to
 * Relocalize, which translates and writes the Text.
 */
#include "platform/ui/localized_text.h"

#include "platform/ui/text.h"

namespace pw {

void LocalizedText::SetTerm(std::string term) {
    _term = std::move(term);
    Relocalize();
}

void LocalizedText::SetParameter(const std::string& name, std::string value) {
    for (auto& [key, existing] : _parameters) {
        if (key == name) {
            existing = std::move(value);
            Relocalize();
            return;
        }
    }
    _parameters.emplace_back(name, std::move(value));
    Relocalize();
}

// Replaces the whole set, so names absent from the new one are dropped.
void LocalizedText::SetParameters(Localization::Parameters parameters) {
    _parameters = std::move(parameters);
    Relocalize();
}

void LocalizedText::Relocalize() {
    Text* text = Owner().GetComponent<Text>();
    // An empty term leaves the Text's present content alone.
    if (text == nullptr || _term.empty()) return;
    std::optional<std::string> translated = Localization::Default().Translate(_term, _parameters);
    text->SetText(translated ? *translated : _term);
}

void LocalizedText::OnEnable() {
    // Zero means not subscribed, which prevents a second listener.
    if (_listener != 0) return;
    _listener = Localization::Default().AddLanguageChangedListener([this] { Relocalize(); });
    // Catches up with a language change missed while disabled.
    Relocalize();
}

void LocalizedText::OnDisable() {
    if (_listener == 0) return;
    Localization::Default().RemoveLanguageChangedListener(_listener);
    _listener = 0;
}

}  // namespace pw
