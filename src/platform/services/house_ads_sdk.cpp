/*
 * Serves banners, interstitials and a rewarded video from an in-process task queue. The three ad
 * classes each hold a HouseSlot, which registers an owner id, turns a load into a delayed task and
 * accepts no work after Destroy. The queued tasks raise the ad's events on whichever thread runs
 * the queue. A show first takes the loaded flag, then queues the opening event, then hands the ad
 * to the presenter or, without one, queues the close. Ads keep a plain reference to the SDK, which
 * must outlive their use, but share ownership of the network.
 */
#include "platform/services/house_ads_sdk.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/services/common_logger.h"
#include "platform/services/device.h"
#include "platform/services/house_ad_network.h"

namespace pw {

namespace {

using std::chrono::milliseconds;

// Common behaviour of the three ad kinds: a registered owner on the network,
// loads that finish after the delay, and nothing after Destroy.
class HouseSlot {
public:
    HouseSlot(HouseAdsSdk& sdk, std::shared_ptr<HouseAdNetwork> network)
        : _sdk(sdk), _network(std::move(network)), _owner(_network->Register()) {}
    ~HouseSlot() { Destroy(); }

    void Destroy() {
        // The exchange lets only the first call unregister, so an explicit Destroy followed by the
        // destructor's does the work once.
        if (_destroyed.exchange(true)) return;
        _network->Unregister(_owner);
    }
    bool IsDestroyed() const { return _destroyed; }

    // A new load replaces one in progress.
    void Load(const std::string& adUnitId, std::function<void()> loaded,
              std::function<void(const std::string&)> failed) {
        if (_destroyed) return;
        _network->CancelPending(_owner);
        _loaded = false;
        if (adUnitId.empty()) {
            // The failure also goes through the queue, so the handler is not called from inside
            // the caller's LoadAd.
            _network->Schedule(_owner, milliseconds(0), [failed] { failed("No ad unit id"); });
            return;
        }
        _network->Schedule(_owner, _sdk.LoadDelay(), [this, loaded] {
            // Set before the callback, so a handler that calls Show() straight away finds the ad
            // ready.
            _loaded = true;
            loaded();
        });
    }

    bool IsLoaded() const { return _loaded && !_destroyed; }
    // Takes the loaded ad for showing; false when there is none.
    bool TakeLoaded() { return !_destroyed && _loaded.exchange(false); }

    void Raise(std::function<void()> events) {
        if (!_destroyed) _network->Schedule(_owner, milliseconds(0), std::move(events));
    }

    // Shows a full-screen ad through the presenter, or closes it at once.
    void Present(HouseAd ad, std::function<void(bool watched)> closed) {
        // This is a copy, so the presenter runs without the SDK's lock held and may itself call
        // the SDK.
        HouseAdsSdk::Presenter presenter = _sdk.CurrentPresenter();
        if (!presenter) {
            Raise([closed] { closed(true); });
            return;
        }
        // The presenter may keep the close function after this slot is gone, so the function
        // captures the network and the owner id instead of the slot.
        std::shared_ptr<HouseAdNetwork> network = _network;
        int owner = _owner;
        // Scheduling for an owner that has since been destroyed is ignored, so
        // a late close from the presenter is harmless.
        presenter(ad, [network, owner, closed](bool watched) {
            network->Schedule(owner, milliseconds(0), [closed, watched] { closed(watched); });
        });
    }

private:
    HouseAdsSdk& _sdk;
    // Declared before _owner, because the constructor calls Register() on it to initialise _owner.
    std::shared_ptr<HouseAdNetwork> _network;
    int _owner;
    std::atomic<bool> _destroyed{false};
    std::atomic<bool> _loaded{false};
};

class HouseBannerView : public BannerView {
public:
    HouseBannerView(HouseAdsSdk& sdk, std::shared_ptr<HouseAdNetwork> network, std::string adUnitId,
                    AdSize size, AdPosition /*position: house banners are laid out by the game*/)
        : _slot(sdk, std::move(network)), _adUnitId(std::move(adUnitId)), _size(size) {}
    // Queued tasks capture this, so they are dropped, and a running one is awaited, before any
    // member is torn down.
    ~HouseBannerView() override { _slot.Destroy(); }

    void LoadAd(const AdRequest&) override {
        _slot.Load(
            _adUnitId, [this] { OnAdLoaded.Raise(); },
            [this](const std::string& message) { OnAdFailedToLoad.Raise(message); });
    }
    // A banner is drawn by nobody yet; only its visibility is kept.
    void Show() override { _visible = !_slot.IsDestroyed(); }
    void Hide() override { _visible = false; }
    void Destroy() override {
        _visible = false;
        _slot.Destroy();
    }

    float GetHeightInPixels() const override {
        // With a height of 50 on a screen 1080 pixels wide, the density is 3 and the result is 150
        // pixels.
        if (!_size.IsSmartBanner) return static_cast<float>(_size.Height) * Density();
        // The smart banner's height rule by screen height in dp.
        float density = Density();
        float heightDp = static_cast<float>(ScreenHeight()) / density;
        // Both limits are inclusive. A 1080 by 1920 screen has density 3 and is 640 dp high, which
        // selects 50 dp, or 150 pixels.
        float bannerDp = heightDp <= 400.0f ? 32.0f : (heightDp <= 720.0f ? 50.0f : 90.0f);
        return bannerDp * density;
    }

private:
    // A phone-like density: the screen is taken to be 360 dp wide.
    static float Density() {
        try {
            // The lower bound of 1 keeps the density above zero, since the smart banner rule
            // divides by it.
            return std::max(1, Device::ScreenSize().Width) / 360.0f;
        } catch (const std::exception&) {
            return 3.0f;  // the 1080-pixel-wide design canvas
        }
    }
    static int ScreenHeight() {
        try {
            return Device::ScreenSize().Height;
        } catch (const std::exception&) {
            // Together with the fallback density of 3 this gives 640 dp, and so a 50 dp smart
            // banner.
            return 1920;
        }
    }

    HouseSlot _slot;
    std::string _adUnitId;
    AdSize _size;
    std::atomic<bool> _visible{false};
};

class HouseInterstitialAd : public InterstitialAd {
public:
    HouseInterstitialAd(HouseAdsSdk& sdk, std::shared_ptr<HouseAdNetwork> network,
                        std::string adUnitId)
        : _slot(sdk, std::move(network)), _adUnitId(std::move(adUnitId)) {}
    ~HouseInterstitialAd() override { _slot.Destroy(); }

    void LoadAd(const AdRequest&) override {
        _slot.Load(
            _adUnitId, [this] { OnAdLoaded.Raise(); },
            [this](const std::string& message) { OnAdFailedToLoad.Raise(message); });
    }
    bool IsLoaded() const override { return _slot.IsLoaded(); }
    void Show() override {
        // Taking the ad clears the loaded flag, so one load allows one show and a second Show()
        // does nothing until another load finishes.
        if (!_slot.TakeLoaded()) return;
        // Queued ahead of Present, so that the opening event precedes the close even when no
        // presenter is set and both have zero delay.
        _slot.Raise([this] { OnAdOpening.Raise(); });
        _slot.Present({HouseAd::Format::Interstitial, _adUnitId},
                      [this](bool) { OnAdClosed.Raise(); });
    }
    void Destroy() override { _slot.Destroy(); }

private:
    HouseSlot _slot;
    std::string _adUnitId;
};

}  // namespace

// Defined outside the unnamed namespace because the header forward-declares this class for the
// SDK's unique_ptr.
class HouseRewardedVideo : public RewardBasedVideoAd {
public:
    HouseRewardedVideo(HouseAdsSdk& sdk, std::shared_ptr<HouseAdNetwork> network)
        : _sdk(sdk), _slot(sdk, std::move(network)) {}
    ~HouseRewardedVideo() override { _slot.Destroy(); }

    void LoadAd(const AdRequest&, const std::string& adUnitId) override {
        {
            // Show() may read the id on another thread while a load replaces it, so both sides
            // copy it under the lock.
            std::lock_guard lock(_mutex);
            _adUnitId = adUnitId;
        }
        _slot.Load(
            adUnitId, [this] { OnAdLoaded.Raise(); },
            [this](const std::string& message) { OnAdFailedToLoad.Raise(message); });
    }
    bool IsLoaded() const override { return _slot.IsLoaded(); }
    void Show() override {
        if (!_slot.TakeLoaded()) return;
        std::string adUnitId;
        {
            std::lock_guard lock(_mutex);
            adUnitId = _adUnitId;
        }
        // One task raises both events, so no other queued task can come between them.
        _slot.Raise([this] {
            OnAdOpening.Raise();
            OnAdStarted.Raise();
        });
        // Copied at show time, so changing Reward while the video is on screen does not alter what
        // it pays.
        AdReward reward = _sdk.Reward;
        _slot.Present({HouseAd::Format::RewardedVideo, adUnitId}, [this, reward](bool watched) {
            // A video closed early pays nothing. The reward is raised before the close, so a close
            // handler can already count on it.
            if (watched) OnAdRewarded.Raise(reward);
            OnAdClosed.Raise();
        });
    }
    void Destroy() { _slot.Destroy(); }

private:
    HouseAdsSdk& _sdk;
    HouseSlot _slot;
    std::mutex _mutex;
    std::string _adUnitId;
};

// The network must exist first, because the rewarded video registers with it during construction.
HouseAdsSdk::HouseAdsSdk() : _network(std::make_shared<HouseAdNetwork>()) {
    _rewarded = std::make_unique<HouseRewardedVideo>(*this, _network);
}

HouseAdsSdk::~HouseAdsSdk() {
    // Callbacks are stopped while all members still exist. _presenter and _mutex are declared
    // after _rewarded and so are destroyed before it, yet a handler that calls Show() would use
    // them.
    _rewarded->Destroy();
}

void HouseAdsSdk::Initialize(const std::string& appId) {
    {
        std::lock_guard lock(_mutex);
        _appId = appId;
    }
    // Set last, so a thread that sees IsInitialized() turn true finds the app id already stored.
    _initialized = true;
}

std::unique_ptr<BannerView> HouseAdsSdk::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                          AdPosition position) {
    return std::make_unique<HouseBannerView>(*this, _network, adUnitId, size, position);
}

std::unique_ptr<InterstitialAd> HouseAdsSdk::CreateInterstitialAd(const std::string& adUnitId) {
    return std::make_unique<HouseInterstitialAd>(*this, _network, adUnitId);
}

RewardBasedVideoAd& HouseAdsSdk::RewardedVideo() {
    return *_rewarded;
}

void HouseAdsSdk::DriveBy(std::function<double()> seconds) {
    _network->DriveBy(std::move(seconds));
}

void HouseAdsSdk::RunDueTasks() {
    _network->RunDue();
}

// Affects loads started afterwards; one already queued keeps the due time it was given.
void HouseAdsSdk::SetLoadDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(_mutex);
    _loadDelay = delay;
}

std::chrono::milliseconds HouseAdsSdk::LoadDelay() const {
    std::lock_guard lock(_mutex);
    return _loadDelay;
}

void HouseAdsSdk::SetPresenter(Presenter presenter) {
    std::lock_guard lock(_mutex);
    _presenter = std::move(presenter);
}

HouseAdsSdk::Presenter HouseAdsSdk::CurrentPresenter() const {
    std::lock_guard lock(_mutex);
    return _presenter;
}

}  // namespace pw
