#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

namespace pw {

// The persistent preferences: int, float and string values by key, kept in
// memory and written to one JSON file on Save(). A value of one kind is not
// visible to getters of another kind (they give their default).
class PreferencesStore {
public:
    static constexpr const char* FileName = "preferences.json";

    // Loads the file. A damaged or unreadable file is renamed aside
    // ("<file>.damaged-<yyyyMMdd-HHmmss>"), logged, and the store starts empty.
    explicit PreferencesStore(std::string filePath);

    // The store the game uses, at <PersistentDataPath>/preferences.json.
    static PreferencesStore& Default();
    // Drops the default store without saving; the next Default() reloads from
    // the current data folder. For tests and --data-dir.
    static void ResetDefault();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every value now, atomically. A failure is logged as
    // "Could not save preferences: ..." and the old file stays; returns false.
    bool Save();

    const std::string& FilePath() const { return _filePath; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();

    std::string _filePath;
    std::map<std::string, Value, std::less<>> _values;
    mutable std::mutex _mutex;
};

}  // namespace pw
