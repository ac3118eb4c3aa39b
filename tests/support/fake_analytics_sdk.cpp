/*
 * Installs itself as the analytics SDK and records each call twice under one lock: as a typed
 * record or counter, and as a line of text in Calls. Sharing the lock keeps both in the same order
 * when several threads report.
 */
#include "support/fake_analytics_sdk.h"

#include <fmt/format.h>

namespace pw {

FakeAnalyticsSdk::FakeAnalyticsSdk() {
    AnalyticsSdk::SetInstance(this);
}

FakeAnalyticsSdk::~FakeAnalyticsSdk() {
    AnalyticsSdk::SetInstance(nullptr);
}

void FakeAnalyticsSdk::Initialize() {
    std::lock_guard lock(_mutex);
    ++Initializations;
    Calls.push_back("initialize");
}

void FakeAnalyticsSdk::DesignEvent(const std::string& eventId, std::optional<float> value) {
    std::lock_guard lock(_mutex);
    Designs.push_back({eventId, value});
    // An event without a value has no trailing number: "x" with 1 gives "design x 1", without it
    // "design x".
    Calls.push_back(value ? fmt::format("design {} {}", eventId, *value) : "design " + eventId);
}

void FakeAnalyticsSdk::ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                     const std::string& itemType, const std::string& itemId) {
    std::lock_guard lock(_mutex);
    Resources.push_back({flow, currency, amount, itemType, itemId});
    // The flow is written as "source" for Source and as "sink" for anything else.
    Calls.push_back(fmt::format("resource {} {} {} {} {}",
                                flow == ResourceFlow::Source ? "source" : "sink", currency, amount,
                                itemType, itemId));
}

void FakeAnalyticsSdk::SetCustomDimension01(const std::string& value) {
    std::lock_guard lock(_mutex);
    Dimension01.push_back(value);
    Calls.push_back("dimension01 " + value);
}

void FakeAnalyticsSdk::SetCustomDimension02(const std::string& value) {
    std::lock_guard lock(_mutex);
    Dimension02.push_back(value);
    Calls.push_back("dimension02 " + value);
}

void FakeAnalyticsSdk::Flush() {
    std::lock_guard lock(_mutex);
    ++Flushes;
    Calls.push_back("flush");
}

}  // namespace pw
