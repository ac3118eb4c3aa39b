#pragma once

#include <functional>
#include <optional>
#include <string>

#include "persistence/i_game_storage.h"

namespace pw {

// IGameStorage over the process-wide preferences store. It keeps no state, so
// any number of instances see the same values at once.
class PreferencesGameStorage : public IGameStorage {
public:
    // The language code of locale-dependent keys, asked at each such key.
    using LanguageSource = std::function<std::string()>;

    // A storage whose keys are never locale dependent.
    PreferencesGameStorage() = default;
    explicit PreferencesGameStorage(LanguageSource language);

    void SetString(const std::string& key, const std::string& value, bool localeDependent) override;
    std::string GetString(const std::string& key, const std::string& defaultValue,
                          bool localeDependent) override;
    void SetInt(const std::string& key, int value, bool localeDependent) override;
    int GetInt(const std::string& key, int defaultValue, bool localeDependent) override;
    void SetFloat(const std::string& key, float value, bool localeDependent) override;
    float GetFloat(const std::string& key, float defaultValue, bool localeDependent) override;
    // Stored as the integer 1 or 0; only a stored 1 reads true.
    void SetBool(const std::string& key, bool value, bool localeDependent) override;
    bool GetBool(const std::string& key, bool defaultValue, bool localeDependent) override;
    // Stored as the decimal digits of the tick count, nothing else.
    void SetDateTime(const std::string& key, DateTime value, bool localeDependent) override;
    std::optional<DateTime> GetDateTime(const std::string& key,
                                        std::optional<DateTime> defaultValue,
                                        bool localeDependent) override;
    bool CommitChanges() override;
    void KeepDamagedCopy() override;

    // "<language code>-<key>" when locale dependent, else the key itself. A
    // storage without a language warns and keeps such a key as it is.
    std::string GetKey(const std::string& key, bool localeDependent) const;

private:
    LanguageSource _language;
};

}  // namespace pw
