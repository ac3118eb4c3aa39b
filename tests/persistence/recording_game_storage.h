#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/preferences_game_storage.h"

namespace pw {

// The real storage, noting the key of every write and commit in order, and
// able to fail string writes as a broken store would.
class RecordingGameStorage : public PreferencesGameStorage {
public:
    std::vector<std::string> Writes;
    int Commits = 0;
    bool FailStringWrites = false;

    void SetString(const std::string& key, const std::string& value,
                   bool localeDependent) override {
        if (FailStringWrites) throw std::runtime_error("store is read-only");
        Writes.push_back(key);
        PreferencesGameStorage::SetString(key, value, localeDependent);
    }
    void SetInt(const std::string& key, int value, bool localeDependent) override {
        Writes.push_back(key);
        PreferencesGameStorage::SetInt(key, value, localeDependent);
    }
    void SetFloat(const std::string& key, float value, bool localeDependent) override {
        Writes.push_back(key);
        PreferencesGameStorage::SetFloat(key, value, localeDependent);
    }
    // Bool and date-time writes go through SetInt and SetString of the base, so
    // they are noted once, under their own key, by those overrides.
    bool CommitChanges() override {
        ++Commits;
        return PreferencesGameStorage::CommitChanges();
    }
};

}  // namespace pw
