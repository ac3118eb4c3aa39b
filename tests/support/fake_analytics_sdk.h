#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/analytics_sdk.h"

namespace pw {

// Records every call to the analytics SDK. Installs itself as
// AnalyticsSdk::Instance() while alive. Read the records once the calls are
// over (the fields are not locked for readers).
class FakeAnalyticsSdk : public AnalyticsSdk {
public:
    struct Design {
        std::string EventId;
        std::optional<float> Value;
    };
    struct Resource {
        ResourceFlow Flow;
        std::string Currency;
        float Amount;
        std::string ItemType;
        std::string ItemId;
    };

    FakeAnalyticsSdk();
    ~FakeAnalyticsSdk() override;
    FakeAnalyticsSdk(const FakeAnalyticsSdk&) = delete;
    FakeAnalyticsSdk& operator=(const FakeAnalyticsSdk&) = delete;

    void Initialize() override;
    void DesignEvent(const std::string& eventId, std::optional<float> value) override;
    void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                       const std::string& itemType, const std::string& itemId) override;
    void SetCustomDimension01(const std::string& value) override;
    void SetCustomDimension02(const std::string& value) override;
    void Flush() override;

    // Every call in order, as short texts: "design puzzle_start:en:common:levelAnimals-3 1",
    // "resource source coins 50 reward videoad", "dimension01 fasttutorial",
    // "initialize", "flush". Handy for checking the order of mixed calls.
    std::vector<std::string> Calls;
    std::vector<Design> Designs;
    std::vector<Resource> Resources;
    std::vector<std::string> Dimension01;
    std::vector<std::string> Dimension02;
    int Initializations = 0;
    int Flushes = 0;

private:
    std::mutex _mutex;
};

}  // namespace pw
