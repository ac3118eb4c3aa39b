#pragma once

#include <memory>

#include "features/rate_info.h"

namespace pw {

class IGameStorage;

// Keeps the rate prompt's record in the shared key-value storage.
class RateRepository {
public:
    static constexpr const char* CompletedKey = "RateInfoCompletedKey";
    static constexpr const char* AskedTimesKey = "RateInfoAskedTimesKey";
    static constexpr const char* LastAskedAtSessionKey = "RateInfoLastAskedAtSessionKey";

    explicit RateRepository(std::unique_ptr<IGameStorage> gameStorage);
    ~RateRepository();

    RateInfo GetRateInfo();
    // Writes the three keys in order; CommitChanges makes them durable.
    void SetRateInfo(const RateInfo& info);
    void CommitChanges();

private:
    std::unique_ptr<IGameStorage> _gameStorage;
};

}  // namespace pw
