/*
 * Drives each ad slot from two directions: calls and the per-frame Update move it to Loading or
 * Showing, while SDK callbacks come back through QueueEvent and HandleEvent to make it Loaded or
 * Idle. Start hooks into the game and tries Initialize, which must be called again later if the
 * consent question is still open, because Update neither requests nor drains before it has
 * succeeded. The two full-screen slots share one closing time, which spaces out the interstitials.
 * OnDestroy takes down the ads, then detaches from the rewarded video the SDK keeps.
 */
#include "features/ads_controller.h"

#include <utility>

#include <fmt/format.h>

#include "core/game_controller.h"
#include "core/level.h"
#include "core/game_settings.h"
#include "features/feature_context.h"
#include "features/legal_controller.h"
#include "features/legal_repository.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/clock.h"
#include "platform/services/ad_request.h"
#include "platform/services/ad_request_builder.h"
#include "platform/services/ads_sdk.h"
#include "platform/services/common_logger.h"

namespace pw {

namespace {

#ifdef NDEBUG
bool gDevelopmentBuild = false;
#else
bool gDevelopmentBuild = true;
#endif

// The network's published test units, which always fill and never pay.
constexpr const char* kTestBannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewardedVideoAdUnitId = "ca-app-pub-3940256099942544/5224354917";

// The consent flags as the legal controller keeps them; the same keys are read
// directly while it is absent.
LegalRepository& StoredLegalFlags() {
    // Built on first use and kept until exit, with a storage object of its own.
    static LegalRepository repository(std::make_unique<PreferencesGameStorage>());
    return repository;
}

// Decides whether ads start at all; the answer itself does not matter here, so a player who
// refused still gets ads.
bool HasAskedAboutConsent() {
    if (LegalController* legal = LegalController::TryInstance())
        return legal->HasAskedAboutConsent();
    return StoredLegalFlags().HasAskedAboutConsent();
}

// Affects only what BuildAdRequest puts into a request, not whether one is sent.
bool HasConsent() {
    if (LegalController* legal = LegalController::TryInstance()) return legal->HasConsent();
    return StoredLegalFlags().HasUserConsent();
}

}  // namespace

AdsController::AdsController() = default;

// Defined here because the header only forward-declares the ad types that the unique_ptr members
// must delete.
AdsController::~AdsController() = default;

bool AdsController::DevelopmentBuild() {
    return gDevelopmentBuild;
}

void AdsController::SetDevelopmentBuild(bool developmentBuild) {
    gDevelopmentBuild = developmentBuild;
}

// The desktop build follows the phone build it ships beside: the Android set.
const std::string& AdsController::AppId() const {
    return AndroidAdMobAppId;
}

std::string AdsController::BannerAdUnitId() const {
    // Read when a view is created: a banner that already exists keeps its unit after the build
    // flag is switched.
    return DevelopmentBuild() ? kTestBannerAdUnitId : AndroidBannerAdUnitId;
}

std::string AdsController::InterstitialAdUnitId() const {
    return DevelopmentBuild() ? kTestInterstitialAdUnitId : AndroidInterstitialAdUnitId;
}

std::string AdsController::RewardedVideoAdUnitId() const {
    // Passed with every load, so a switched build flag counts from the next video request.
    return DevelopmentBuild() ? kTestRewardedVideoAdUnitId : AndroidRewardedVideoAdUnitId;
}

void AdsController::Start() {
    // Done before consent is known, so screens can already reach this object as their banner host.
    BannerHost::Register(this);
    if (GameController* game = GameController::TryInstance()) {
        // The reward reaches the game through this controller's own event. The game controller is
        // looked up again when it fires, so no pointer from Start is kept for it.
        _gameEvents.Add(OnVideoAdRewarded, [] {
            if (GameController* rewarded = GameController::TryInstance())
                rewarded->OnVideoWatched();
        });
        // With a minimum of 5, the interstitial is first considered once the statistics count 5
        // completed levels. CanShowInterstitial then adds the slot and interval checks.
        _gameEvents.Add(game->OnNextLevelRequested, [this, game](const Level&) {
            // Play does not wait for the interstitial.
            if (game->Statistics().CommonLevelsCompleted >=
                    game->GameSettings().MinSolvedLevelsToShowInterstitials &&
                CanShowInterstitial()) {
                ShowInterstitialAd(nullptr);
            }
        });
    }
    // Does nothing yet for a player who has not been asked about consent; the frame loop does not
    // retry it.
    Initialize();
}

void AdsController::Initialize() {
    if (_isInitialized || !HasAskedAboutConsent()) return;
    _isInitialized = true;
    AdsSdk& sdk = AdsSdk::Instance();
    _rewardedVideo = &sdk.RewardedVideo();
    sdk.Initialize(AppId());
    CommonLogger::Log(fmt::format("Initializing AdMob ads with app id: {}", AppId()));

    // The order of these ids matters: UnsubscribeRewardedVideo removes them by position, as
    // loaded, rewarded, closed, failed.
    _rewardedHandlerIds = {
        _rewardedVideo->OnAdLoaded.Add([this] { QueueEvent(AdMobEvent::OnRewardedVideoLoaded); }),
        _rewardedVideo->OnAdRewarded.Add(
            [this](const AdReward&) { QueueEvent(AdMobEvent::OnRewardedVideoRewarded); }),
        _rewardedVideo->OnAdClosed.Add([this] { QueueEvent(AdMobEvent::OnRewardedVideoClosed); }),
        _rewardedVideo->OnAdFailedToLoad.Add(
            [this](const std::string&) { QueueEvent(AdMobEvent::OnRewardedVideoFailedToLoad); }),
    };
}

void AdsController::Update() {
    if (!_isInitialized) return;
    // Requests go out before the drain and outside its lock, because LoadInterstitial destroys the
    // previous ad. A slot that turns Idle during the drain is therefore looked at on the next
    // frame.
    if (_interstitialState == AdState::Idle && IsDue(_interstitialRequestedAt)) LoadInterstitial();
    if (_rewardedState == AdState::Idle && IsDue(_rewardedRequestedAt)) RequestRewardedVideo();
    DrainEventQueue();
}

bool AdsController::IsDue(const std::optional<DateTime>& requestedAt) {
    // A slot that was never requested is due at once. Otherwise the time runs from the request,
    // not its outcome: a load sent at second 0 that fails at second 5 is repeated at second 60,
    // while an ad closed at second 90 is replaced on the next frame.
    return !requestedAt || Clock::Now().SecondsSince(*requestedAt) >= SecondsBetweenAdRequests;
}

AdRequest AdsController::BuildAdRequest() const {
    AdRequestBuilder builder;
    // Asks for non-personalized ads. Consent is read for every request, so a changed answer
    // applies from the next load.
    if (!HasConsent()) builder.AddExtra("npa", "1");
    return builder.Build();
}

void AdsController::LoadInterstitial() {
    // Stamped before anything can fail, so a failed creation also waits out the full interval
    // instead of being retried every frame.
    _interstitialRequestedAt = Clock::Now();
    // An interstitial object serves one load: the old one goes before a new one is created with
    // fresh handlers.
    if (_interstitial) {
        _interstitial->Destroy();
        _interstitial.reset();
    }
    _interstitial = AdsSdk::Instance().CreateInterstitialAd(InterstitialAdUnitId());
    // The state is still Idle here, which lets Update try again when the interval has passed.
    if (!_interstitial) return;
    _interstitial->OnAdLoaded.Add([this] { QueueEvent(AdMobEvent::OnInterstitialAdLoaded); });
    _interstitial->OnAdClosed.Add([this] { QueueEvent(AdMobEvent::OnInterstitialAdClosed); });
    _interstitial->OnAdFailedToLoad.Add(
        [this](const std::string&) { QueueEvent(AdMobEvent::OnInterstitialAdFailedToLoad); });
    _interstitialState = AdState::Loading;
    _interstitial->LoadAd(BuildAdRequest());
}

void AdsController::RequestRewardedVideo() {
    // The pointer is set by Initialize and cleared on destruction.
    if (_rewardedVideo == nullptr) return;
    _rewardedState = AdState::Loading;
    _rewardedRequestedAt = Clock::Now();
    _rewardedVideo->LoadAd(BuildAdRequest(), RewardedVideoAdUnitId());
}

void AdsController::ShowBannerAd(BannerPosition bannerPosition) {
    bool top = bannerPosition == BannerPosition::Top;
    // References, so that the one switch below changes the state of the chosen banner in place.
    AdState& state = top ? _topBannerState : _bottomBannerState;
    std::unique_ptr<BannerView>& banner = top ? _topBanner : _bottomBanner;
    switch (state) {
        case AdState::Loaded:
            if (banner) banner->Show();
            state = AdState::Showing;
            break;
        case AdState::Idle:
            // Only starts the load. Its success sets Loaded, and it takes another call here to
            // reach Showing.
            LoadBanner(bannerPosition);
            break;
        case AdState::Loading:
        case AdState::Showing:
            break;
    }
}

void AdsController::LoadBanner(BannerPosition position) {
    bool top = position == BannerPosition::Top;
    std::unique_ptr<BannerView>& banner = top ? _topBanner : _bottomBanner;
    // The view is kept after a failed load and used again, so its handlers are attached once and a
    // retry does not queue each event twice.
    if (!banner) {
        banner = AdsSdk::Instance().CreateBannerView(BannerAdUnitId(), AdSize::SmartBanner(),
                                                     top ? AdPosition::Top : AdPosition::Bottom);
        // Leaves the state Idle, so the next ShowBannerAd call tries to create the view again.
        if (!banner) return;
        AdMobEvent loaded = top ? AdMobEvent::OnTopBannerLoaded : AdMobEvent::OnBottomBannerLoaded;
        AdMobEvent failed =
            top ? AdMobEvent::OnTopBannerFailedToLoad : AdMobEvent::OnBottomBannerFailedToLoad;
        // The event is captured by value, since the handler runs long after this call's locals are
        // gone.
        banner->OnAdLoaded.Add([this, loaded] { QueueEvent(loaded); });
        banner->OnAdFailedToLoad.Add([this, failed](const std::string&) { QueueEvent(failed); });
    }
    (top ? _topBannerState : _bottomBannerState) = AdState::Loading;
    banner->LoadAd(BuildAdRequest());
}

void AdsController::HideBannerAd() {
    if (_topBanner) {
        _topBanner->Hide();
        // Counting a hidden banner as Loaded makes the next ShowBannerAd show the same view
        // without a new request.
        _topBannerState = AdState::Loaded;
    }
    if (_bottomBanner) {
        _bottomBanner->Hide();
        _bottomBannerState = AdState::Loaded;
    }
}

float AdsController::BannerHeightInPixels() {
    // Zero means not measured yet; any other height is kept for the life of the controller.
    if (_bannerSize != 0.0f) return _bannerSize;
    if (_bottomBanner) {
        _bannerSize = _bottomBanner->GetHeightInPixels();
        return _bannerSize;
    }
    // Measured once on a throw-away view, so screens can make room before any loads.
    std::unique_ptr<BannerView> probe = AdsSdk::Instance().CreateBannerView(
        BannerAdUnitId(), AdSize::SmartBanner(), AdPosition::Bottom);
    // Nothing is cached here, so a later call measures again.
    if (!probe) return 0.0f;
    _bannerSize = probe->GetHeightInPixels();
    probe->Destroy();
    return _bannerSize;
}

bool AdsController::CanShowRewardedVideo() const {
    // The interstitial check keeps two full-screen ads from overlapping; CanShowInterstitial makes
    // the opposite check.
    return _isInitialized && _rewardedState == AdState::Loaded &&
           _interstitialState != AdState::Showing;
}

void AdsController::ShowVideoAd() {
    // Checks only the video's own slot. Callers use CanShowRewardedVideo to rule out an
    // interstitial on screen.
    if (_rewardedState != AdState::Loaded || _rewardedVideo == nullptr) return;
    _rewardedState = AdState::Showing;
    _rewardedVideo->Show();
}

bool AdsController::CanShowInterstitial() const {
    if (_interstitialState != AdState::Loaded || _rewardedState == AdState::Showing) return false;
    // No full-screen ad has closed since this controller was created, so there is no interval to
    // wait for.
    if (!_fullScreenAdClosedAt) return true;
    double interval = FeatureContext::Settings().InterstitialMinIntervalSeconds;
    // With an interval of 90 seconds, a video or interstitial closed at 12:00:00 holds back the
    // next interstitial until 12:01:30.
    return Clock::Now().SecondsSince(*_fullScreenAdClosedAt) >= interval;
}

bool AdsController::ShowInterstitialAd(std::function<void()> onAdClosed) {
    // On false the callback is dropped without being called, so the caller has to carry on by
    // itself. The minimum interval is not checked here but in CanShowInterstitial.
    if (!_interstitial || _interstitialState != AdState::Loaded) return false;
    _interstitialState = AdState::Showing;
    _interstitialClosedCallback = std::move(onAdClosed);
    _interstitial->Show();
    return true;
}

void AdsController::QueueEvent(AdMobEvent adEvent) {
    // A callback that arrives while the main thread drains waits here until the drain is over.
    std::lock_guard lock(_eventQueueLock);
    _eventQueue.push_back(adEvent);
}

void AdsController::DrainEventQueue() {
    // Handlers run under the lock, so nothing they reach may destroy an ad object:
    // the SDK would wait for that ad's running callback, which waits for this lock.
    std::lock_guard lock(_eventQueueLock);
    // Runs until the queue is empty, so an event that a handler queues on this thread is still
    // handled in the same frame, after those already waiting.
    while (!_eventQueue.empty()) {
        // Taken off first, so an event whose handler throws is not handled again.
        AdMobEvent adEvent = _eventQueue.front();
        _eventQueue.pop_front();
        HandleEvent(adEvent);
    }
}

void AdsController::HandleEvent(AdMobEvent adEvent) {
    CommonLogger::Log(fmt::format("Admob event callback: {}", AdMobEventName(adEvent)));
    switch (adEvent) {
        case AdMobEvent::OnTopBannerLoaded:
            _topBannerState = AdState::Loaded;
            break;
        case AdMobEvent::OnTopBannerFailedToLoad:
            // Banners are not retried by Update: the next attempt comes with the next ShowBannerAd
            // call.
            _topBannerState = AdState::Idle;
            break;
        case AdMobEvent::OnBottomBannerLoaded:
            _bottomBannerState = AdState::Loaded;
            break;
        case AdMobEvent::OnBottomBannerFailedToLoad:
            _bottomBannerState = AdState::Idle;
            break;
        case AdMobEvent::OnInterstitialAdLoaded:
            _interstitialState = AdState::Loaded;
            break;
        case AdMobEvent::OnInterstitialAdClosed: {
            _interstitialState = AdState::Idle;
            _fullScreenAdClosedAt = Clock::Now();
            // Taken out first: the callback may show the next interstitial.
            std::function<void()> callback = std::exchange(_interstitialClosedCallback, nullptr);
            if (callback) callback();
            break;
        }
        case AdMobEvent::OnInterstitialAdFailedToLoad:
            // Update requests a new one once the interval since the failed request is over.
            _interstitialState = AdState::Idle;
            break;
        case AdMobEvent::OnRewardedVideoClosed:
            // State and closing time are set before the event is raised, so a listener that asks
            // CanShowInterstitial gets the answer for after the video.
            _rewardedState = AdState::Idle;
            _fullScreenAdClosedAt = Clock::Now();
            OnVideoAdClosed();
            break;
        case AdMobEvent::OnRewardedVideoRewarded:
            // Leaves the slot's state alone: the reward and the closing are separate events, and
            // only the closing frees the slot.
            OnVideoAdRewarded();
            break;
        case AdMobEvent::OnRewardedVideoLoaded:
            // Set before the event, so a listener that calls CanShowRewardedVideo already sees the
            // loaded video.
            _rewardedState = AdState::Loaded;
            OnVideoAdAvailable();
            break;
        case AdMobEvent::OnRewardedVideoFailedToLoad:
            _rewardedState = AdState::Idle;
            OnVideoFailedToLoad();
            break;
    }
}

void AdsController::OnDestroy() {
    // Comes first, so screens stop reaching this host before its banners go away.
    BannerHost::Unregister(this);
    _gameEvents.Clear();
    for (std::unique_ptr<BannerView>* banner : {&_topBanner, &_bottomBanner}) {
        if (!*banner) continue;
        (*banner)->Hide();
        (*banner)->Destroy();
        (*banner)->OnAdLoaded.Clear();
        (*banner)->OnAdFailedToLoad.Clear();
        banner->reset();
    }
    if (_interstitial) {
        // Destroy waits for a running callback of this ad, so the handlers are cleared only after
        // it. For the same reason this must not run while the queue lock is held.
        _interstitial->Destroy();
        _interstitial->OnAdLoaded.Clear();
        _interstitial->OnAdClosed.Clear();
        _interstitial->OnAdFailedToLoad.Clear();
        _interstitial.reset();
    }
    UnsubscribeRewardedVideo();
}

void AdsController::UnsubscribeRewardedVideo() {
    // Still null if Initialize never got past the consent check; the id list is then empty and
    // must not be indexed.
    if (_rewardedVideo == nullptr) return;
    // The shared video outlives this controller: its handlers must not.
    _rewardedVideo->OnAdLoaded.Remove(_rewardedHandlerIds[0]);
    _rewardedVideo->OnAdRewarded.Remove(_rewardedHandlerIds[1]);
    _rewardedVideo->OnAdClosed.Remove(_rewardedHandlerIds[2]);
    _rewardedVideo->OnAdFailedToLoad.Remove(_rewardedHandlerIds[3]);
    _rewardedHandlerIds.clear();
    _rewardedVideo = nullptr;
}

}  // namespace pw
