#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "features/ad_mob_event.h"
#include "features/ad_state.h"
#include "frame/banner_host.h"
#include "frame/banner_position.h"
#include "platform/engine/date_time.h"
#include "platform/engine/event.h"
#include "platform/engine/singleton_component.h"
#include "platform/engine/subscriptions.h"

namespace pw {

class AdRequest;
class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;

// Runs the game's advertising: a bottom banner on the screens that carry one, an
// interstitial between levels and a rewarded video for coins. Each slot keeps a
// small state machine; interstitials and videos are requested on their own, at
// most once a minute each, and only once the player has been through the terms
// step. The SDK's callbacks arrive on its own thread: they only queue an event,
// and the queue is drained on the main thread once per frame.
class AdsController : public SingletonComponent<AdsController>, public BannerHost {
public:
    static constexpr int SecondsBetweenAdRequests = 60;

    AdsController();
    ~AdsController() override;

    // The identifiers per platform, set when the scene is built.
    std::string AndroidAdMobAppId;
    std::string AndroidBannerAdUnitId;
    std::string AndroidInterstitialAdUnitId;
    std::string AndroidRewardedVideoAdUnitId;
    std::string IosAdMobAppId;
    std::string IosBannerAdUnitId;
    std::string IosRewardedVideoAdUnitId;
    std::string IosInterstitialAdUnitId;

    // Raised on the main thread. The game controller pays the video's reward.
    Event<> OnVideoAdRewarded;
    Event<> OnVideoAdAvailable;
    Event<> OnVideoAdClosed;
    Event<> OnVideoFailedToLoad;

    // Nothing before the player has been asked about consent, or when done once.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    void ShowBannerAd(BannerPosition bannerPosition) override;
    void HideBannerAd() override;
    float BannerHeightInPixels() override;

    bool CanShowRewardedVideo() const;
    void ShowVideoAd();
    // Loaded, no video showing, and InterstitialMinIntervalSeconds (game
    // settings) passed since the last interstitial or video closed.
    bool CanShowInterstitial() const;
    // Shows the loaded interstitial and remembers what to call when it closes.
    bool ShowInterstitialAd(std::function<void()> onAdClosed);

    AdState TopBannerState() const { return _topBannerState; }
    AdState BottomBannerState() const { return _bottomBannerState; }
    AdState InterstitialState() const { return _interstitialState; }
    AdState RewardedState() const { return _rewardedState; }

    // Appends an SDK callback for the next drain; safe from any thread.
    void QueueEvent(AdMobEvent adEvent);

    // Development builds use the network's test units. Defaults to how the game
    // was compiled; tests switch it.
    static bool DevelopmentBuild();
    static void SetDevelopmentBuild(bool developmentBuild);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Subscriptions _gameEvents;
    const std::string& AppId() const;
    std::string BannerAdUnitId() const;
    std::string InterstitialAdUnitId() const;
    std::string RewardedVideoAdUnitId() const;

    static bool IsDue(const std::optional<DateTime>& requestedAt);
    AdRequest BuildAdRequest() const;
    void LoadInterstitial();
    void RequestRewardedVideo();
    void LoadBanner(BannerPosition position);
    void DrainEventQueue();
    void HandleEvent(AdMobEvent adEvent);
    void UnsubscribeRewardedVideo();

    std::unique_ptr<BannerView> _topBanner;
    std::unique_ptr<BannerView> _bottomBanner;
    std::unique_ptr<InterstitialAd> _interstitial;
    RewardBasedVideoAd* _rewardedVideo = nullptr;  // the SDK's one, shared
    std::vector<int> _rewardedHandlerIds;

    // Re-entrant: a handler that queues another event on the main thread while
    // the queue drains does not block itself.
    std::recursive_mutex _eventQueueLock;
    std::deque<AdMobEvent> _eventQueue;

    AdState _topBannerState = AdState::Idle;
    AdState _bottomBannerState = AdState::Idle;
    AdState _interstitialState = AdState::Idle;
    AdState _rewardedState = AdState::Idle;
    float _bannerSize = 0.0f;
    std::optional<DateTime> _interstitialRequestedAt;
    std::optional<DateTime> _rewardedRequestedAt;
    std::optional<DateTime> _fullScreenAdClosedAt;
    std::function<void()> _interstitialClosedCallback;
    bool _isInitialized = false;
};

}  // namespace pw
