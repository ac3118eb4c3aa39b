#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/analytics_sdk.h"

namespace pw {

// The analytics sink of the desktop game: every call becomes one JSON line
// appended to a file (by default <data>/analytics/events.jsonl). Lines are
// batched in memory and written by Flush() and whenever the batch is full.
class FileAnalyticsSdk : public AnalyticsSdk {
public:
    static constexpr std::size_t BatchSize = 32;
    // Kept when writing fails; the oldest lines go first beyond this.
    static constexpr std::size_t MaxPending = 1000;

    // Stamps lines with the game's clock rather than the wall clock, so a
    // headless run writes the same file each time ("yyyy-MM-ddTHH:mm:ss.fff").
    // Empty goes back to the wall clock.
    static void SetTimeText(std::function<std::string()> now);

    explicit FileAnalyticsSdk(std::string filePath);
    ~FileAnalyticsSdk() override;  // flushes

    void Initialize() override;
    void DesignEvent(const std::string& eventId, std::optional<float> value) override;
    void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                       const std::string& itemType, const std::string& itemId) override;
    void SetCustomDimension01(const std::string& value) override;
    void SetCustomDimension02(const std::string& value) override;
    void Flush() override;

    const std::string& FilePath() const { return _filePath; }
    std::size_t PendingCount() const;

private:
    void Add(std::string line);
    void FlushLocked();

    std::string _filePath;
    std::vector<std::string> _pending;
    std::size_t _nextAutoFlush = BatchSize;
    mutable std::mutex _mutex;
};

}  // namespace pw
