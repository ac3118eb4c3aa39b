#pragma once

#include <string>

#include "platform/services/ad_event.h"
#include "platform/services/ad_request.h"

namespace pw {

enum class AdPosition { Top, Bottom };

// A banner's size in density-independent pixels; the smart banner spans the
// screen's width and picks its height from the screen.
struct AdSize {
    int Width = 0;
    int Height = 0;
    bool IsSmartBanner = false;

    static AdSize SmartBanner() { return {0, 0, true}; }
    static AdSize Banner() { return {320, 50, false}; }
};

// A banner view of the ads SDK. Its events are raised on the SDK's thread.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Stops every callback; the view does nothing afterwards.
    virtual void Destroy() = 0;
    virtual float GetHeightInPixels() const = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;  // with the network's message
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
};

}  // namespace pw
