#pragma once

#include <string>

#include "platform/services/ad_event.h"
#include "platform/services/ad_request.h"

namespace pw {

// What a watched rewarded video pays, as the network reports it.
struct AdReward {
    std::string Type;
    double Amount = 0.0;
};

// The ads SDK's one shared rewarded-video object. Its events are raised on
// the SDK's thread.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;

    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Nothing when no video is loaded.
    virtual void Show() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    AdEvent<const AdReward&> OnAdRewarded;  // before OnAdClosed
    AdEvent<> OnAdClosed;
};

}  // namespace pw
