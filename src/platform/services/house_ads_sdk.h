#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/services/ads_sdk.h"

namespace pw {

class HouseAdNetwork;
class HouseRewardedVideo;

// A full-screen house ad waiting to be drawn.
struct HouseAd {
    enum class Format { Interstitial, RewardedVideo };

    Format Kind = Format::Interstitial;
    std::string AdUnitId;
};

// The game's own ad network: every request is served with a house ad after a
// short load on the network's worker thread, and every event is raised from
// that thread, as a real network's SDK does.
//
// Showing: with no presenter set, an ad closes at once (a rewarded video counts
// as watched). A presenter draws the ad on the main thread and calls the given
// function when the player closes it, telling whether a video was watched to
// the end; the close events then follow on the worker thread.
//
// Destroying an ad object waits for one of its callbacks that is running on the
// worker thread: do not destroy ads while holding a lock that handlers take,
// nor from inside the ad's own handlers.
class HouseAdsSdk : public AdsSdk {
public:
    using Presenter =
        std::function<void(const HouseAd& ad, std::function<void(bool watched)> close)>;

    static constexpr std::chrono::milliseconds DefaultLoadDelay{500};

    HouseAdsSdk();
    ~HouseAdsSdk() override;

    void Initialize(const std::string& appId) override;
    bool IsInitialized() const override { return _initialized; }
    const std::string& AppId() const { return _appId; }

    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    RewardBasedVideoAd& RewardedVideo() override;

    void SetLoadDelay(std::chrono::milliseconds delay);
    std::chrono::milliseconds LoadDelay() const;
    // Loads and events fall due on the given clock (seconds) and are raised
    // from RunDueTasks instead of the worker thread; for runs on a simulated
    // clock, where every frame must see the same ad events.
    void DriveBy(std::function<double()> seconds);
    void RunDueTasks();
    void SetPresenter(Presenter presenter);
    Presenter CurrentPresenter() const;

    // Paid by a watched rewarded video.
    AdReward Reward{"coins", 1.0};

private:
    std::shared_ptr<HouseAdNetwork> _network;
    std::unique_ptr<HouseRewardedVideo> _rewarded;
    std::atomic<bool> _initialized{false};
    std::string _appId;
    mutable std::mutex _mutex;
    std::chrono::milliseconds _loadDelay = DefaultLoadDelay;
    Presenter _presenter;
};

}  // namespace pw
