#pragma once

#include <string_view>

namespace pw {

// The ads SDK's callbacks as queued for the main thread.
enum class AdMobEvent {
    OnTopBannerLoaded = 0,
    OnTopBannerFailedToLoad = 1,
    OnBottomBannerLoaded = 2,
    OnBottomBannerFailedToLoad = 3,
    OnInterstitialAdLoaded = 4,
    OnInterstitialAdClosed = 5,
    OnInterstitialAdFailedToLoad = 6,
    OnRewardedVideoClosed = 7,
    OnRewardedVideoRewarded = 8,
    OnRewardedVideoLoaded = 9,
    OnRewardedVideoFailedToLoad = 10,
};

// "OnTopBannerLoaded"; "" for a value outside the list.
std::string_view AdMobEventName(AdMobEvent adEvent);

}  // namespace pw
