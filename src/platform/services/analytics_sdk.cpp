#include "platform/services/analytics_sdk.h"

#include <memory>
#include <mutex>

#include "platform/services/file_analytics_sdk.h"
#include "platform/services/paths.h"

namespace pw {

namespace {

std::mutex g_mutex;
AnalyticsSdk* g_override = nullptr;
// Made on first use and dropped only by ResetDefault, never by a static
// destructor: its last flush logs, and the logger may be gone by then.
FileAnalyticsSdk* g_default = nullptr;

}  // namespace

AnalyticsSdk& AnalyticsSdk::Instance() {
    std::lock_guard lock(g_mutex);
    if (g_override != nullptr) return *g_override;
    if (!g_default) {
        std::string folder = Paths::Combine(Paths::PersistentDataPath(), "analytics");
        g_default = new FileAnalyticsSdk(Paths::Combine(folder, "events.jsonl"));
    }
    return *g_default;
}

void AnalyticsSdk::SetInstance(AnalyticsSdk* sdk) {
    std::lock_guard lock(g_mutex);
    g_override = sdk;
}

void AnalyticsSdk::ResetDefault() {
    std::unique_ptr<FileAnalyticsSdk> old;
    {
        std::lock_guard lock(g_mutex);
        old.reset(g_default);
        g_default = nullptr;
    }
}

}  // namespace pw
