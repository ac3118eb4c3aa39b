/*
 * Maps an ad event to the name written in the log, using the enum value as an index into a table.
 */
#include "features/ad_mob_event.h"

#include <array>

namespace pw {

namespace {

// The order must follow the enum's values, 0 to 10.
constexpr std::array<std::string_view, 11> kNames{
    "OnTopBannerLoaded",
    "OnTopBannerFailedToLoad",
    "OnBottomBannerLoaded",
    "OnBottomBannerFailedToLoad",
    "OnInterstitialAdLoaded",
    "OnInterstitialAdClosed",
    "OnInterstitialAdFailedToLoad",
    "OnRewardedVideoClosed",
    "OnRewardedVideoRewarded",
    "OnRewardedVideoLoaded",
    "OnRewardedVideoFailedToLoad",
};

}  // namespace

std::string_view AdMobEventName(AdMobEvent adEvent) {
    // A negative value wraps to a huge index, so one bound check covers both ends.
    auto index = static_cast<std::size_t>(adEvent);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

}  // namespace pw
