#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <variant>

namespace pw {

// The persistent preferences: int, float and string values by key, kept in
// memory and written to one JSON file on Save(). A number read from the file
// is given to GetInt when it spells a whole number in range, whether the file
// holds it as 500, 500.0, 5e2 or "500", and to GetFloat when it is finite. A
// value that cannot be read as the kind asked for is damaged: the getter logs
// a warning naming key and value, keeps one copy of the file aside for the
// session ("<file>.damaged-<yyyyMMdd-HHmmss>") and gives its default for that
// key alone. Values of the wrong kind set in this run just give the default.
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
    // Copies the file aside as damaged, once per session; for readers that find
    // a damaged part inside a value (a document stored as a string).
    void KeepDamagedCopy() const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every value now, atomically. A failure is logged as
    // "Could not save preferences: ..." and the old file stays; returns false.
    bool Save();

    const std::string& FilePath() const { return _filePath; }

private:
    // Numbers from the file that are not ints stay doubles until asked for.
    using Value = std::variant<int, double, std::string>;

    void Load();
    // Called with the lock held.
    template <typename T>
    T Damaged(const std::string& key, const std::string& value, T defaultValue) const;
    void KeepCopyLocked() const;

    std::string _filePath;
    std::map<std::string, Value, std::less<>> _values;
    // Keys written or read from the file, for telling damage from a wrong getter.
    mutable std::set<std::string, std::less<>> _fromFile;
    mutable std::set<std::string, std::less<>> _reported;
    mutable bool _copyKept = false;
    mutable std::mutex _mutex;
};

}  // namespace pw
