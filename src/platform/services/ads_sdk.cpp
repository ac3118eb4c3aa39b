/*
 * Hands out one ads SDK for the process, with a mutex guarding the choice between override and
 * default.
 */
#include "platform/services/ads_sdk.h"

#include <memory>
#include <mutex>

#include "platform/services/house_ads_sdk.h"

namespace pw {

namespace {

std::mutex g_mutex;
AdsSdk* g_override = nullptr;

}  // namespace

AdsSdk& AdsSdk::Instance() {
    std::lock_guard lock(g_mutex);
    if (g_override != nullptr) return *g_override;
    static HouseAdsSdk houseAds;
    return houseAds;
}

void AdsSdk::SetInstance(AdsSdk* sdk) {
    std::lock_guard lock(g_mutex);
    // Only the pointer is stored, so the caller must keep the object alive while it is installed.
    g_override = sdk;
}

}  // namespace pw
