/*
 * Stores the chosen language in the preferences and applies it at the next start. Choose writes
 * the code and leaves a request in the static _relaunch, which TakeRelaunch hands out once;
 * ApplyAtStart then reads the stored code in the new run.
 */
#include "core/language_setting.h"

#include <algorithm>
#include <vector>

#include "platform/services/common_logger.h"
#include "platform/services/localization.h"
#include "platform/services/preferences_store.h"

namespace pw {

namespace {

bool Ships(const Localization& package, const std::string& code) {
    std::vector<std::string> codes = package.AvailableLanguages();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

std::optional<std::string> LanguageSetting::Stored() {
    PreferencesStore& store = PreferencesStore::Default();
    if (!store.HasKey(Key)) return std::nullopt;
    return store.GetString(Key);
}

void LanguageSetting::ApplyAtStart(Localization& package,
                                   const std::optional<std::string>& oneRun) {
    // A one-run language is neither checked against the shipped list nor stored, so the remembered
    // choice survives it.
    if (oneRun) {
        package.SetCurrentLanguageCode(*oneRun);
        return;
    }
    std::optional<std::string> stored = Stored();
    if (!stored) return;
    if (Ships(package, *stored)) {
        package.SetCurrentLanguageCode(*stored);
        return;
    }
    CommonLogger::LogWarn("The chosen language " + *stored +
                          " does not ship any more; the system's language is used");
}

bool LanguageSetting::Choose(Localization& package, const std::string& code) {
    if (code == package.CurrentLanguageCode() || !Ships(package, code)) return false;
    PreferencesStore& store = PreferencesStore::Default();
    store.SetString(Key, code);
    // Saved before the relaunch is requested, because the next run reads its language from this
    // store.
    store.Save();
    _relaunch = code;
    return true;
}

std::optional<std::string> LanguageSetting::TakeRelaunch() {
    std::optional<std::string> code = std::move(_relaunch);
    // Moving from an optional leaves it engaged, so without the reset the next call would report
    // another relaunch.
    _relaunch.reset();
    return code;
}

}  // namespace pw
