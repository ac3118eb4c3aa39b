#include "platform/services/preferences_store.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/paths.h"

namespace pw {

namespace {

std::mutex g_defaultMutex;
std::unique_ptr<PreferencesStore> g_default;

std::string DamagedSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(".damaged-") + stamp;
}

}  // namespace

PreferencesStore::PreferencesStore(std::string filePath) : _filePath(std::move(filePath)) {
    Load();
}

PreferencesStore& PreferencesStore::Default() {
    std::lock_guard lock(g_defaultMutex);
    if (!g_default) {
        g_default = std::make_unique<PreferencesStore>(
            Paths::Combine(Paths::PersistentDataPath(), FileName));
    }
    return *g_default;
}

void PreferencesStore::ResetDefault() {
    std::lock_guard lock(g_defaultMutex);
    g_default.reset();
}

void PreferencesStore::Load() {
    if (!FileUtils::Exists(_filePath)) return;
    try {
        std::string text = FileUtils::ReadAllText(_filePath);
        Json::CheckNesting(text);
        nlohmann::json document = nlohmann::json::parse(text);
        if (!document.is_object()) throw std::runtime_error("the file does not hold a JSON object");
        for (auto& [key, value] : document.items()) {
            if (value.is_number_integer()) {
                auto number = value.get<std::int64_t>();
                if (number >= std::numeric_limits<int>::min() &&
                    number <= std::numeric_limits<int>::max()) {
                    _values[key] = static_cast<int>(number);
                }
            } else if (value.is_number_float()) {
                _values[key] = value.get<float>();
            } else if (value.is_string()) {
                _values[key] = value.get<std::string>();
            }
            // Other kinds cannot have been written by the store; they are ignored.
        }
    } catch (const std::exception& e) {
        _values.clear();
        CommonLogger::LogWarn(fmt::format("Could not load preferences: {}", Json::Clip(e.what())));
        try {
            std::string aside = FileUtils::MoveAside(_filePath, DamagedSuffix());
            CommonLogger::Log(fmt::format("Kept the damaged preferences as {}", aside));
        } catch (const std::exception& moveError) {
            CommonLogger::LogWarn(
                fmt::format("Could not keep the damaged preferences: {}", moveError.what()));
        }
    }
}

int PreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PreferencesStore::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    _values[key] = value;
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(_mutex);
    _values[key] = value;
}

void PreferencesStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    _values[key] = value;
}

bool PreferencesStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

void PreferencesStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _values.erase(key);
}

void PreferencesStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

bool PreferencesStore::Save() {
    std::string text;
    {
        std::lock_guard lock(_mutex);
        nlohmann::ordered_json document = nlohmann::ordered_json::object();
        for (const auto& [key, value] : _values) {
            if (const int* number = std::get_if<int>(&value)) {
                document[key] = *number;
            } else if (const float* real = std::get_if<float>(&value)) {
                // JSON has no NaN or infinity; such a value is kept as 0 rather than
                // turning into a null that would read back as a missing key.
                document[key] = std::isfinite(*real) ? static_cast<double>(*real) : 0.0;
            } else {
                document[key] = std::get<std::string>(value);
            }
        }
        text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    try {
        std::string folder = std::filesystem::path(_filePath).parent_path().string();
        if (!folder.empty()) FileUtils::CreateDirectories(folder);
        FileUtils::WriteFileAtomically(_filePath, text);
        return true;
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not save preferences: {}", e.what()));
        return false;
    }
}

}  // namespace pw
