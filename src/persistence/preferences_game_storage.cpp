/*
 * Maps the typed storage calls onto one process-wide preferences store. Setters and getters pass
 * their key through GetKey, so a value must be read with the same localeDependent flag, and for
 * dependent keys under the same language, as it was written. Booleans travel as integers and
 * date-times as decimal text, through this class's own int and string methods. Setters don't save
 * by themselves; CommitChanges does.
 */
#include "persistence/preferences_game_storage.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/services/common_logger.h"
#include "platform/services/preferences_store.h"

namespace pw {
namespace {

// Space and the range from tab to carriage return, tested without the C locale and without the
// undefined behaviour isspace has for negative char values.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A signed 64-bit decimal integer with optional surrounding white space and a
// leading sign; nothing for any other text.
std::optional<std::int64_t> ParseTicks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts no plus, and no minus for an
    // unsigned target.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Ends blank text and a lone sign, as well as a second sign such as "+-5".
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    // Parsed as unsigned magnitude so that the most negative value still fits.
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // from_chars stops at the first non-digit, so "12a" parses as 12 with end short of the text's
    // end and is refused here. A magnitude beyond 64 bits sets error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr std::uint64_t maxPositive = INT64_MAX;
    if (!negative && magnitude > maxPositive) return std::nullopt;
    // The negative side reaches one further: 9223372036854775808 is accepted with a minus and
    // refused without one.
    if (negative && magnitude > maxPositive + 1) return std::nullopt;
    // Subtracting while still unsigned wraps instead of overflowing: for 5 it gives 2^64 - 5,
    // which converts to -5. Negating a signed value would fail for the lowest one.
    if (negative) return static_cast<std::int64_t>(0 - magnitude);
    return static_cast<std::int64_t>(magnitude);
}

PreferencesStore& Store() {
    return PreferencesStore::Default();
}

}  // namespace

PreferencesGameStorage::PreferencesGameStorage(LanguageSource language)
    : _language(std::move(language)) {}

std::string PreferencesGameStorage::GetKey(const std::string& key, bool localeDependent) const {
    if (!localeDependent) return key;
    // Calling an empty std::function throws, so a storage built without a language has to be
    // caught before the call below.
    if (!_language) {
        CommonLogger::LogWarn(fmt::format(
            "Could not make the key {} language dependent: the storage knows no language", key));
        return key;
    }
    // With language "en" the key "score" becomes "en-score". The language is asked afresh here, so
    // after a switch the same call addresses a different entry.
    return fmt::format("{}-{}", _language(), key);
}

void PreferencesGameStorage::SetString(const std::string& key, const std::string& value,
                                       bool localeDependent) {
    Store().SetString(GetKey(key, localeDependent), value);
}

std::string PreferencesGameStorage::GetString(const std::string& key,
                                              const std::string& defaultValue,
                                              bool localeDependent) {
    return Store().GetString(GetKey(key, localeDependent), defaultValue);
}

void PreferencesGameStorage::SetInt(const std::string& key, int value, bool localeDependent) {
    Store().SetInt(GetKey(key, localeDependent), value);
}

int PreferencesGameStorage::GetInt(const std::string& key, int defaultValue, bool localeDependent) {
    return Store().GetInt(GetKey(key, localeDependent), defaultValue);
}

void PreferencesGameStorage::SetFloat(const std::string& key, float value, bool localeDependent) {
    Store().SetFloat(GetKey(key, localeDependent), value);
}

float PreferencesGameStorage::GetFloat(const std::string& key, float defaultValue,
                                       bool localeDependent) {
    return Store().GetFloat(GetKey(key, localeDependent), defaultValue);
}

void PreferencesGameStorage::SetBool(const std::string& key, bool value, bool localeDependent) {
    // Passes the plain key on, since SetInt applies GetKey itself; a key already prefixed would
    // get the language twice.
    SetInt(key, value ? 1 : 0, localeDependent);
}

bool PreferencesGameStorage::GetBool(const std::string& key, bool defaultValue,
                                     bool localeDependent) {
    // The default is turned into 1 or 0 too, so that it comes through the comparison unchanged.
    return GetInt(key, defaultValue ? 1 : 0, localeDependent) == 1;
}

void PreferencesGameStorage::SetDateTime(const std::string& key, DateTime value,
                                         bool localeDependent) {
    // Kept as text because the tick count is a 64-bit number, wider than the usual int of SetInt.
    SetString(key, fmt::format("{}", value.Ticks()), localeDependent);
}

std::optional<DateTime> PreferencesGameStorage::GetDateTime(const std::string& key,
                                                            std::optional<DateTime> defaultValue,
                                                            bool localeDependent) {
    try {
        std::string text = GetString(key, "", localeDependent);
        std::optional<std::int64_t> ticks = ParseTicks(text);
        // Text that is not an integer yields the default without a log entry, unlike the range
        // failure below.
        if (!ticks) return defaultValue;
        // Checked before a DateTime is built: 0 and MaxTicks pass, -1 does not. The exception goes
        // no further than the handler below, which logs it and returns the default.
        if (*ticks < 0 || *ticks > DateTime::MaxTicks) {
            throw std::out_of_range(
                fmt::format("Ticks {} of key {} are outside the date-time range", *ticks, key));
        }
        return DateTime(*ticks);
    } catch (const std::exception& e) {
        CommonLogger::LogException(e);
        return defaultValue;
    }
}

void PreferencesGameStorage::KeepDamagedCopy() {
    Store().KeepDamagedCopy();
}

bool PreferencesGameStorage::CommitChanges() {
    // Saves the shared store, so values set through other instances are included.
    return Store().Save();
}

}  // namespace pw
