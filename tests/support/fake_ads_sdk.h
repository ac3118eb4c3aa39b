#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ads_sdk.h"

namespace pw {

// A scripted ads SDK: records what the game asks for and lets the test raise
// each ad event itself, from the test thread or any other thread (as the real
// network does). Installs itself as AdsSdk::Instance() while alive.
//
// Counters are written by the game's calls on the main thread; read them from
// the test thread.

class FakeBannerView : public BannerView {
public:
    FakeBannerView(std::string adUnitId, AdSize size, AdPosition position)
        : AdUnitId(std::move(adUnitId)), Size(size), Position(position) {}

    void LoadAd(const AdRequest& request) override { Requests.push_back(request); }
    void Show() override;
    void Hide() override;
    void Destroy() override { Destroyed = true; }
    float GetHeightInPixels() const override { return HeightInPixels; }

    void RaiseLoaded() { OnAdLoaded.Raise(); }
    void RaiseFailedToLoad(const std::string& message = "No fill") {
        OnAdFailedToLoad.Raise(message);
    }

    std::string AdUnitId;
    AdSize Size;
    AdPosition Position;
    std::vector<AdRequest> Requests;  // one per LoadAd
    int Shows = 0;
    int Hides = 0;
    bool Visible = false;
    bool Destroyed = false;
    float HeightInPixels = 150.0f;
};

class FakeInterstitialAd : public InterstitialAd {
public:
    explicit FakeInterstitialAd(std::string adUnitId) : AdUnitId(std::move(adUnitId)) {}

    void LoadAd(const AdRequest& request) override { Requests.push_back(request); }
    bool IsLoaded() const override { return Loaded; }
    void Show() override;
    void Destroy() override { Destroyed = true; }

    // RaiseLoaded marks it loaded first; RaiseClosed does not reload it.
    void RaiseLoaded();
    void RaiseFailedToLoad(const std::string& message = "No fill") {
        OnAdFailedToLoad.Raise(message);
    }
    void RaiseClosed() { OnAdClosed.Raise(); }

    std::string AdUnitId;
    std::vector<AdRequest> Requests;
    int Shows = 0;
    std::atomic<bool> Loaded{false};
    bool Destroyed = false;
};

class FakeRewardedVideoAd : public RewardBasedVideoAd {
public:
    void LoadAd(const AdRequest& request, const std::string& adUnitId) override {
        Requests.emplace_back(request, adUnitId);
    }
    bool IsLoaded() const override { return Loaded; }
    void Show() override;

    void RaiseLoaded();
    void RaiseFailedToLoad(const std::string& message = "No fill") {
        OnAdFailedToLoad.Raise(message);
    }
    void RaiseRewarded(const std::string& type = "coins", double amount = 1.0) {
        OnAdRewarded.Raise(AdReward{type, amount});
    }
    void RaiseClosed() { OnAdClosed.Raise(); }

    std::vector<std::pair<AdRequest, std::string>> Requests;  // request and unit id per load
    int Shows = 0;
    std::atomic<bool> Loaded{false};
};

class FakeAdsSdk : public AdsSdk {
public:
    FakeAdsSdk();
    ~FakeAdsSdk() override;
    FakeAdsSdk(const FakeAdsSdk&) = delete;
    FakeAdsSdk& operator=(const FakeAdsSdk&) = delete;

    void Initialize(const std::string& appId) override;
    bool IsInitialized() const override { return Initializations > 0; }
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    RewardBasedVideoAd& RewardedVideo() override { return Rewarded; }

    // Objects the game made and has not destroyed (deleted), in creation order.
    std::vector<FakeBannerView*> Banners() const;
    std::vector<FakeInterstitialAd*> Interstitials() const;
    // The newest live one, or null.
    FakeBannerView* LastBanner() const;
    FakeInterstitialAd* LastInterstitial() const;

    int Initializations = 0;
    std::string AppId;
    int BannersCreated = 0;
    int InterstitialsCreated = 0;
    FakeRewardedVideoAd Rewarded;

    struct Registry;

private:
    std::shared_ptr<Registry> _registry;
};

}  // namespace pw
