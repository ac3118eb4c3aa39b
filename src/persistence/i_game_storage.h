#pragma once

#include <optional>
#include <string>

#include "platform/engine/date_time.h"

namespace pw {

// The typed key-value store every repository of the game writes through. All
// instances share one key space, so keys are unique across the application.
class IGameStorage {
public:
    virtual ~IGameStorage() = default;

    virtual void SetString(const std::string& key, const std::string& value,
                           bool localeDependent) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue,
                                  bool localeDependent) = 0;
    virtual void SetInt(const std::string& key, int value, bool localeDependent) = 0;
    virtual int GetInt(const std::string& key, int defaultValue, bool localeDependent) = 0;
    virtual void SetFloat(const std::string& key, float value, bool localeDependent) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue, bool localeDependent) = 0;
    virtual void SetBool(const std::string& key, bool value, bool localeDependent) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue, bool localeDependent) = 0;
    virtual void SetDateTime(const std::string& key, DateTime value, bool localeDependent) = 0;
    virtual std::optional<DateTime> GetDateTime(const std::string& key,
                                                std::optional<DateTime> defaultValue,
                                                bool localeDependent) = 0;
    // Keeps a copy of the stored data aside, once per session, after a reader
    // found part of it damaged.
    virtual void KeepDamagedCopy() = 0;
    // Writes everything set so far to persistent storage now; false when that
    // failed (the failure is logged and the earlier file stays whole).
    virtual bool CommitChanges() = 0;
};

}  // namespace pw
