/*
 * Installs itself as the ads SDK and hands out fakes whose events the test raises. The game owns
 * each banner or interstitial it asks for, while a mutex-guarded registry keeps a plain pointer to
 * it, which is how the test finds it again. The single rewarded ad is a member of the SDK and
 * stays outside the registry.
 */
#include "support/fake_ads_sdk.h"

#include <algorithm>

namespace pw {

// Live objects, shared with the objects themselves so that one outliving the
// SDK can still remove itself.
struct FakeAdsSdk::Registry {
    mutable std::mutex Mutex;
    std::vector<FakeBannerView*> Banners;
    std::vector<FakeInterstitialAd*> Interstitials;
};

namespace {

// Adds registration to a fake. This constructor body runs after the fake is built and the
// destructor body before it is torn down, so a listed pointer refers to a complete object.
template <typename Base, typename Fake>
class Tracked : public Fake {
public:
    template <typename... Args>
    Tracked(std::shared_ptr<FakeAdsSdk::Registry> registry,
            std::vector<Base*> FakeAdsSdk::Registry::*list, Args&&... args)
        : Fake(std::forward<Args>(args)...), _registry(std::move(registry)), _list(list) {
        std::lock_guard lock(_registry->Mutex);
        ((*_registry).*_list).push_back(this);
    }
    ~Tracked() override {
        // The guard unlocks at the end of this body, before the _registry member lets go, so the
        // mutex is still there even when this ad is the last owner.
        std::lock_guard lock(_registry->Mutex);
        std::erase(((*_registry).*_list), static_cast<Base*>(this));
    }

private:
    std::shared_ptr<FakeAdsSdk::Registry> _registry;
    std::vector<Base*> FakeAdsSdk::Registry::*_list;
};

}  // namespace

void FakeBannerView::Show() {
    ++Shows;
    Visible = true;
}

void FakeBannerView::Hide() {
    ++Hides;
    Visible = false;
}

void FakeInterstitialAd::Show() {
    ++Shows;
    // Showing uses up the ad: IsLoaded stays false until the next RaiseLoaded.
    Loaded = false;
}

void FakeInterstitialAd::RaiseLoaded() {
    Loaded = true;
    OnAdLoaded.Raise();
}

void FakeRewardedVideoAd::Show() {
    ++Shows;
    Loaded = false;
}

void FakeRewardedVideoAd::RaiseLoaded() {
    // Set before the event, so a handler that asks IsLoaded gets true.
    Loaded = true;
    OnAdLoaded.Raise();
}

FakeAdsSdk::FakeAdsSdk() : _registry(std::make_shared<Registry>()) {
    AdsSdk::SetInstance(this);
}

FakeAdsSdk::~FakeAdsSdk() {
    AdsSdk::SetInstance(nullptr);
}

void FakeAdsSdk::Initialize(const std::string& appId) {
    ++Initializations;
    AppId = appId;
}

std::unique_ptr<BannerView> FakeAdsSdk::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) {
    ++BannersCreated;
    return std::make_unique<Tracked<FakeBannerView, FakeBannerView>>(_registry, &Registry::Banners,
                                                                     adUnitId, size, position);
}

std::unique_ptr<InterstitialAd> FakeAdsSdk::CreateInterstitialAd(const std::string& adUnitId) {
    // Counts creations only; after two creations and one deletion it is 2 while one ad is listed.
    ++InterstitialsCreated;
    return std::make_unique<Tracked<FakeInterstitialAd, FakeInterstitialAd>>(
        _registry, &Registry::Interstitials, adUnitId);
}

std::vector<FakeBannerView*> FakeAdsSdk::Banners() const {
    std::lock_guard lock(_registry->Mutex);
    return _registry->Banners;
}

std::vector<FakeInterstitialAd*> FakeAdsSdk::Interstitials() const {
    std::lock_guard lock(_registry->Mutex);
    return _registry->Interstitials;
}

FakeBannerView* FakeAdsSdk::LastBanner() const {
    std::lock_guard lock(_registry->Mutex);
    return _registry->Banners.empty() ? nullptr : _registry->Banners.back();
}

FakeInterstitialAd* FakeAdsSdk::LastInterstitial() const {
    std::lock_guard lock(_registry->Mutex);
    return _registry->Interstitials.empty() ? nullptr : _registry->Interstitials.back();
}

}  // namespace pw
