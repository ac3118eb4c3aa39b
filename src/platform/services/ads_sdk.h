#pragma once

#include <memory>
#include <string>

#include "platform/services/banner_view.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/reward_based_video_ad.h"

namespace pw {

// The mobile ads SDK as the game calls it. Calls are made on the main thread;
// every ad event arrives on the SDK's own thread.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // The one set by SetInstance, else the local house-ad network.
    static AdsSdk& Instance();
    // Tests install a fake; nullptr goes back to the default.
    static void SetInstance(AdsSdk* sdk);

    virtual void Initialize(const std::string& appId) = 0;
    virtual bool IsInitialized() const = 0;

    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    // The one rewarded-video object, shared by the whole game.
    virtual RewardBasedVideoAd& RewardedVideo() = 0;
};

}  // namespace pw
