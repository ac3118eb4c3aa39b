#pragma once

#include <optional>
#include <string>

namespace pw {

// Whether a resource event gives the player something or takes it.
enum class ResourceFlow { Source, Sink };

// The analytics service's SDK as the game calls it. Reached through
// AnalyticsSdk::Instance(); safe to call from any thread.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    // The one set by SetInstance, else the file sink in the data folder.
    static AnalyticsSdk& Instance();
    // Tests install a fake; nullptr goes back to the default.
    static void SetInstance(AnalyticsSdk* sdk);
    // Flushes and drops the default sink; the next use makes it again in the
    // data folder current at that time.
    static void ResetDefault();

    virtual void Initialize() = 0;
    virtual void DesignEvent(const std::string& eventId, std::optional<float> value) = 0;
    virtual void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                               const std::string& itemType, const std::string& itemId) = 0;
    virtual void SetCustomDimension01(const std::string& value) = 0;
    virtual void SetCustomDimension02(const std::string& value) = 0;
    // Sends what is batched; called when the game pauses and quits.
    virtual void Flush() = 0;
};

}  // namespace pw
