/*
 * Keeps typed preference values in a map and moves them between memory and one JSON file. The
 * constructor fills the map through Load, the getters and setters work on memory alone, and Save
 * turns the whole map back into text. The getters convert between kinds where the value allows it,
 * and the numeric ones send what they cannot use to Damaged. One mutex guards the map and the
 * damage records, while a second one guards the shared default instance.
 */
#include "platform/services/preferences_store.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/paths.h"

namespace pw {

namespace {

// Guards the creation, lookup and reset of g_default, not the use of the store. A reference taken
// from Default() dangles once ResetDefault() has run, so it must not be kept across that call.
std::mutex g_defaultMutex;
std::unique_ptr<PreferencesStore> g_default;


}  // namespace

PreferencesStore::PreferencesStore(std::string filePath) : _filePath(std::move(filePath)) {
    Load();
}

PreferencesStore& PreferencesStore::Default() {
    std::lock_guard lock(g_defaultMutex);
    if (!g_default) {
        std::string folder = Paths::PersistentDataPath();
        // What a kill during an earlier save left behind goes before anything is read.
        int removed = FileUtils::RemoveLeftoverTemporaries(folder);
        if (removed > 0) {
            CommonLogger::Log(fmt::format("Removed {} unfinished temporary files", removed));
        }
        g_default = std::make_unique<PreferencesStore>(Paths::Combine(folder, FileName));
    }
    return *g_default;
}

void PreferencesStore::ResetDefault() {
    std::lock_guard lock(g_defaultMutex);
    g_default.reset();
}

// Runs from the constructor, before another thread can hold the object, so it takes no lock. A
// missing file is not an error: the store just starts empty.
void PreferencesStore::Load() {
    if (!FileUtils::Exists(_filePath)) return;
    try {
        std::string text = FileUtils::ReadAllText(_filePath);
        Json::CheckNesting(text);
        nlohmann::json document = nlohmann::json::parse(text);
        if (!document.is_object()) throw std::runtime_error("the file does not hold a JSON object");
        for (auto& [key, value] : document.items()) {
            // Tested before the signed branch because reading a huge unsigned number as int64
            // would wrap: 18446744073709551615 would become -1 and pass the range check below. An
            // ordinary 500 is unsigned too, but fails the second condition and goes on to the
            // integer branch.
            if (value.is_number_unsigned() &&
                value.get<std::uint64_t>() > std::uint64_t{std::numeric_limits<int>::max()}) {
                _values[key] = value.get<double>();  // out of range: damaged when read
            } else if (value.is_number_integer()) {
                // Negative numbers below the int range end up as doubles here, for example
                // -3000000000.
                auto number = value.get<std::int64_t>();
                if (number >= std::numeric_limits<int>::min() &&
                    number <= std::numeric_limits<int>::max()) {
                    _values[key] = static_cast<int>(number);
                } else {
                    _values[key] = value.get<double>();
                }
            } else if (value.is_number_float()) {
                _values[key] = value.get<double>();
            } else if (value.is_string()) {
                _values[key] = value.get<std::string>();
            } else {
                // Not written by the store: read as damaged by any getter.
                _values[key] = value.dump();
            }
            _fromFile.insert(key);
        }
    } catch (const std::exception& e) {
        // Values taken in before the failure are dropped, so the store never runs on half a file.
        // Moving the file away then keeps the next Save from overwriting it.
        _values.clear();
        CommonLogger::LogWarn(fmt::format("Could not load preferences: {}", Json::Clip(e.what())));
        try {
            std::string aside = FileUtils::MoveAside(_filePath, FileUtils::DamagedSuffix());
            CommonLogger::Log(fmt::format("Kept the damaged preferences as {}", aside));
        } catch (const std::exception& moveError) {
            CommonLogger::LogWarn(
                fmt::format("Could not keep the damaged preferences: {}", moveError.what()));
        }
    }
}

// Needs _mutex held, since it changes _reported and goes on to KeepCopyLocked. T picks both the
// default's type and the wording of the warning.
template <typename T>
T PreferencesStore::Damaged(const std::string& key, const std::string& value,
                            T defaultValue) const {
    // After SetString("x", "abc"), GetInt("x", 7) ends here and gives 7 without a warning, because
    // the setter took the key out of _fromFile.
    if (!_fromFile.contains(key)) return defaultValue;  // set so in this run
    // The insert fails for a key already reported, so a getter called in a loop logs only once.
    if (!_reported.insert(key).second) return defaultValue;
    CommonLogger::LogWarn(fmt::format("Could not read the preference {}: {} is not a {}", key,
                                      Json::Clip(value),
                                      std::is_same_v<T, int> ? "whole number in range"
                                                             : "finite number"));
    KeepCopyLocked();
    return defaultValue;
}

// Takes the lock for outside callers. The getters already hold it and call KeepCopyLocked
// directly, since locking a std::mutex twice on one thread is not allowed.
void PreferencesStore::KeepDamagedCopy() const {
    std::lock_guard lock(_mutex);
    KeepCopyLocked();
}

void PreferencesStore::KeepCopyLocked() const {
    if (_copyKept || !FileUtils::Exists(_filePath)) return;
    // Set before the attempt, so a failed copy is not tried again at the next damaged key.
    _copyKept = true;
    // A copy, not a rename: the rest of the file is good and stays in use.
    try {
        std::string aside = FileUtils::KeepDamagedCopy(_filePath);
        CommonLogger::Log(fmt::format("Kept a copy of the damaged preferences as {}", aside));
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(
            fmt::format("Could not keep a copy of the damaged preferences: {}", e.what()));
    }
}

namespace {

std::string Describe(const std::variant<int, double, std::string>& value) {
    if (const double* number = std::get_if<double>(&value)) return fmt::format("{}", *number);
    // The quotes show in the log that the value was held as text and not as a number.
    if (const std::string* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
    return fmt::format("{}", std::get<int>(value));
}

}  // namespace

int PreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    std::optional<int> number;
    if (const double* real = std::get_if<double>(&it->second)) {
        number = Json::ExactInt(*real);
    } else if (const std::string* text = std::get_if<std::string>(&it->second)) {
        // Text goes through a double to the same whole-number test as real numbers, so "5e2"
        // becomes 500.0 and then 500.
        std::optional<double> parsed = Json::ParseNumber(*text);
        if (parsed) number = Json::ExactInt(*parsed);
    }
    return number ? *number : Damaged(key, Describe(it->second), defaultValue);
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    std::optional<double> number;
    if (const double* real = std::get_if<double>(&it->second)) {
        if (std::isfinite(*real)) number = *real;
    } else if (const int* whole = std::get_if<int>(&it->second)) {
        // The int fits a double exactly, but the cast to float below may round: 16777217 reads as
        // 16777216.
        number = *whole;
    } else if (const std::string* text = std::get_if<std::string>(&it->second)) {
        number = Json::ParseNumber(*text);
    }
    // Beyond a float's range the value would read back as an infinity.
    if (number && std::isfinite(static_cast<float>(*number))) return static_cast<float>(*number);
    return Damaged(key, Describe(it->second), defaultValue);
}

std::string PreferencesStore::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // Only text is returned. A stored number is not converted; it gives the default without going
    // through Damaged.
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    _values[key] = value;
    // The key now holds this run's value, so a later mismatch is no longer blamed on the file.
    _fromFile.erase(key);
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(_mutex);
    // Widening is exact, so the cast in GetFloat restores the same float, though the file shows
    // more digits: 0.1f is written as 0.10000000149011612.
    _values[key] = static_cast<double>(value);
    _fromFile.erase(key);
}

void PreferencesStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    _values[key] = value;
    _fromFile.erase(key);
}

bool PreferencesStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

void PreferencesStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    // An absent key is no error. The file keeps its entry until the next Save.
    _values.erase(key);
}

void PreferencesStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

bool PreferencesStore::Save() {
    std::string text;
    {
        // The lock covers only building the text, so getters and setters on other threads do not
        // wait for the disk.
        std::lock_guard lock(_mutex);
        nlohmann::ordered_json document = nlohmann::ordered_json::object();
        for (const auto& [key, value] : _values) {
            if (const int* number = std::get_if<int>(&value)) {
                document[key] = *number;
            } else if (const double* real = std::get_if<double>(&value)) {
                // JSON has no NaN or infinity; such a value is kept as 0 rather than
                // turning into a null that would read back as a missing key.
                document[key] = std::isfinite(*real) ? *real : 0.0;
            } else {
                document[key] = std::get<std::string>(value);
            }
        }
        // The replace handler writes U+FFFD for invalid UTF-8 in a string. The default handler
        // would throw, and this line is outside the try block.
        text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    try {
        std::string folder = std::filesystem::path(_filePath).parent_path().string();
        // A bare file name has an empty parent path, and then there is no folder to create.
        if (!folder.empty()) FileUtils::CreateDirectories(folder);
        FileUtils::WriteFileAtomically(_filePath, text);
        return true;
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not save preferences: {}", e.what()));
        return false;
    }
}

}  // namespace pw
