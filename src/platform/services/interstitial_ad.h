#pragma once

#include <string>

#include "platform/services/ad_event.h"
#include "platform/services/ad_request.h"

namespace pw {

// A full-screen ad of the ads SDK for one load and one show. Its events are
// raised on the SDK's thread.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Nothing when no ad is loaded.
    virtual void Show() = 0;
    // Stops every callback; the ad does nothing afterwards.
    virtual void Destroy() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
};

}  // namespace pw
