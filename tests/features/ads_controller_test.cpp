/*
 * Checks how the ads controller requests, shows and replaces banners, interstitials and the
 * rewarded video, using a fake SDK whose Raise calls play the network's part. SDK callbacks are
 * queued and handled at the next frame on the main thread, so a test raises an event, runs a frame
 * and then reads the state. A slot goes from Idle to Loading, Loaded and Showing; a closed
 * full-screen ad returns to Idle, and a hidden banner to Loaded. The consent step has to be marked
 * before the controller is added, because the SDK starts at that point. Time is the scene's clock,
 * moved on by running frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads_test_env.h"
#include "platform/engine/clock.h"

namespace pw {
namespace {

TEST_F(AdsTest, BeforeTheTermsStepOnlyBannersAreRequested) {
    auto& ads = AddAds();
    // Two minutes is well past the one-minute request interval, so a request that was merely
    // delayed would have shown up.
    Scene->RunFor(120.0);
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_EQ(Sdk.Initializations, 0);
    EXPECT_EQ(Sdk.InterstitialsCreated, 0);
    EXPECT_TRUE(Sdk.Rewarded.Requests.empty());
    EXPECT_EQ(ads.InterstitialState(), AdState::Idle);

    ads.ShowBannerAd(BannerPosition::Bottom);
    // Banners do not wait for the SDK to start: the view is created and its request sent by the
    // call itself.
    ASSERT_NE(Sdk.LastBanner(), nullptr);
    EXPECT_EQ(Sdk.LastBanner()->Position, AdPosition::Bottom);
    EXPECT_TRUE(Sdk.LastBanner()->Size.IsSmartBanner);
    EXPECT_EQ(Sdk.LastBanner()->Requests.size(), 1u);
    EXPECT_EQ(ads.BottomBannerState(), AdState::Loading);
}

TEST_F(AdsTest, AfterTheTermsStepTheSdkStartsAndEverySlotIsRequested) {
    MarkAskedAboutConsent();
    auto& ads = AddAds();
    // No frame has run yet, so adding the controller is enough to start the SDK.
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(Sdk.Initializations, 1);
    EXPECT_EQ(Sdk.AppId, "app-1");
    std::vector<std::string> infos = Log.Infos();
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Initializing AdMob ads with app id: app-1"),
              infos.end());
    ASSERT_NE(Sdk.LastInterstitial(), nullptr);
    EXPECT_EQ(Sdk.LastInterstitial()->AdUnitId, "interstitial-1");
    EXPECT_EQ(Sdk.LastInterstitial()->Requests.size(), 1u);
    ASSERT_EQ(Sdk.Rewarded.Requests.size(), 1u);
    EXPECT_EQ(Sdk.Rewarded.Requests[0].second, "rewarded-1");
    EXPECT_EQ(ads.InterstitialState(), AdState::Loading);
    EXPECT_EQ(ads.RewardedState(), AdState::Loading);

    ads.Initialize();
    EXPECT_EQ(Sdk.Initializations, 1) << "once per run";
}

TEST_F(AdsTest, DevelopmentBuildsUseTheNetworksTestUnits) {
    // Set before the controller is added, since the first requests go out at that moment with the
    // ad units chosen by then.
    AdsController::SetDevelopmentBuild(true);
    MarkAskedAboutConsent();
    auto& ads = AddAds();
    ads.ShowBannerAd(BannerPosition::Bottom);
    EXPECT_EQ(Sdk.AppId, "app-1") << "the app id is never replaced";
    EXPECT_NE(Sdk.LastInterstitial()->AdUnitId, "interstitial-1");
    EXPECT_NE(Sdk.Rewarded.Requests[0].second, "rewarded-1");
    EXPECT_NE(Sdk.LastBanner()->AdUnitId, "banner-1");
}

// Runs frames until `done` holds; returns the clock of the frame where it first did
// and of the frame before.
template <class Done>
std::pair<DateTime, DateTime> RunUntil(TestScene& scene, Done done) {
    // Keeping the previous frame's clock lets a test pin down the exact frame: the condition must
    // still fail just under a limit and hold at or just over it.
    DateTime before = Clock::Now();
    // A limit of 5400 frames, which is 90 seconds at 60 frames a second, keeps a condition that
    // never holds from hanging the suite.
    for (int frame = 0; frame < 60 * 90; ++frame) {
        scene.RunFrame();
        if (done()) return {before, Clock::Now()};
        before = Clock::Now();
    }
    ADD_FAILURE() << "never happened";
    return {before, before};
}

TEST_F(AdsTest, AFailedVideoIsRequestedAgainOnlyAMinuteAfterTheLastRequest) {
    MarkAskedAboutConsent();
    auto& ads = AddAds();
    // The requests went out when the controller was added, and the minute counts from there, not
    // from the failure.
    DateTime requestedAt = Clock::Now();
    Sdk.Rewarded.RaiseFailedToLoad();
    Scene->RunFrame();
    EXPECT_EQ(ads.RewardedState(), AdState::Idle);

    auto [before, at] = RunUntil(*Scene, [&] { return Sdk.Rewarded.Requests.size() == 2; });
    // Together the two checks allow neither an early retry nor one that comes a frame late.
    EXPECT_LT(before.SecondsSince(requestedAt), 60.0);
    EXPECT_GE(at.SecondsSince(requestedAt), 60.0);
}

TEST_F(AdsTest, AFailedInterstitialIsRecreatedOnlyAMinuteAfterTheLastRequest) {
    MarkAskedAboutConsent();
    AddAds();
    DateTime requestedAt = Clock::Now();
    // This pointer is good only until the replacement is made, because the controller then
    // destroys the old ad.
    FakeInterstitialAd* first = Sdk.LastInterstitial();
    first->RaiseFailedToLoad();

    auto [before, at] = RunUntil(*Scene, [&] { return Sdk.InterstitialsCreated == 2; });
    EXPECT_LT(before.SecondsSince(requestedAt), 60.0);
    EXPECT_GE(at.SecondsSince(requestedAt), 60.0);
    EXPECT_EQ(Sdk.Interstitials().size(), 1u) << "the old one is destroyed";
}

TEST_F(AdsTest, CallbacksFromAnotherThreadAreHandledAtTheNextFrameInArrivalOrder) {
    MarkAskedAboutConsent();
    auto& ads = AddAds();
    FakeInterstitialAd* interstitial = Sdk.LastInterstitial();
    std::thread network([&] {
        Sdk.Rewarded.RaiseLoaded();
        interstitial->RaiseLoaded();
    });
    // Joining first makes sure that both events are queued before the frame that handles them, and
    // that the states read next are not raced.
    network.join();
    EXPECT_EQ(ads.RewardedState(), AdState::Loading) << "nothing happens off the main thread";
    Scene->RunFrame();
    EXPECT_EQ(HandledEvents(),
              (std::vector<std::string>{"OnRewardedVideoLoaded", "OnInterstitialAdLoaded"}));
    EXPECT_EQ(ads.RewardedState(), AdState::Loaded);
    EXPECT_EQ(ads.InterstitialState(), AdState::Loaded);
}

TEST_F(AdsTest, AHiddenBannerShowsAgainWithoutANewLoad) {
    MarkAskedAboutConsent();
    auto& ads = AddAds();
    ads.ShowBannerAd(BannerPosition::Bottom);
    FakeBannerView* banner = Sdk.LastBanner();
    // Showing a banner that is still loading must not send a second request.
    ads.ShowBannerAd(BannerPosition::Bottom);
    EXPECT_EQ(banner->Requests.size(), 1u) << "loading: nothing more";
    banner->RaiseLoaded();
    Scene->RunFrame();
    EXPECT_EQ(ads.BottomBannerState(), AdState::Loaded);
    // Loading alone does not put the banner on screen. The caller has to call ShowBannerAd again
    // once it is loaded.
    EXPECT_EQ(banner->Shows, 0) << "shown by the next call";

    ads.ShowBannerAd(BannerPosition::Bottom);
    EXPECT_TRUE(banner->Visible);
    EXPECT_EQ(ads.BottomBannerState(), AdState::Showing);
    ads.HideBannerAd();
    EXPECT_FALSE(banner->Visible);
    // Hiding returns the slot to Loaded and keeps the ad, which is why the next show needs no
    // request.
    EXPECT_EQ(ads.BottomBannerState(), AdState::Loaded);
    ads.ShowBannerAd(BannerPosition::Bottom);
    EXPECT_TRUE(banner->Visible);
    EXPECT_EQ(banner->Requests.size(), 1u);
    EXPECT_EQ(Sdk.BannersCreated, 1);
}

TEST_F(AdsTest, AFailedBannerLoadsAgainOnTheNextShow) {
    MarkAskedAboutConsent();
    auto& ads = AddAds();
    ads.ShowBannerAd(BannerPosition::Top);
    FakeBannerView* banner = Sdk.LastBanner();
    EXPECT_EQ(banner->Position, AdPosition::Top);
    banner->RaiseFailedToLoad();
    Scene->RunFrame();
    EXPECT_EQ(ads.TopBannerState(), AdState::Idle);
    // Unlike the full-screen ads, a failed banner is requested again at once by the call, without
    // waiting out the minute.
    ads.ShowBannerAd(BannerPosition::Top);
    EXPECT_EQ(banner->Requests.size(), 2u);
    EXPECT_EQ(Sdk.BannersCreated, 1) << "the view is reused";
}

// The player's answer and the value expected under "npa" in the requests; no value means the key
// must be absent.
struct ConsentCase {
    bool consent;
    std::optional<std::string> npa;
};

class AdsConsentTest : public AdsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(AdsConsentTest, RequestsAskForNonPersonalisedAdsWithoutConsent) {
    MarkAskedAboutConsent(GetParam().consent);
    auto& ads = AddAds();
    ads.ShowBannerAd(BannerPosition::Bottom);
    // One request of each kind, as interstitial, video and banner requests must all carry the same
    // choice.
    std::vector<AdRequest> requests = {Sdk.LastInterstitial()->Requests.at(0),
                                       Sdk.Rewarded.Requests.at(0).first,
                                       Sdk.LastBanner()->Requests.at(0)};
    for (const AdRequest& request : requests) {
        EXPECT_EQ(request.Extra("npa"), GetParam().npa);
        // The size check rules out an empty or additional entry when consent was given.
        EXPECT_EQ(request.Extras.size(), GetParam().npa ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Consent, AdsConsentTest,
                         ::testing::Values(ConsentCase{false, "1"},
                                           ConsentCase{true, std::nullopt}));

TEST_F(AdsTest, AnInterstitialShowsOnceLoadedAndReportsItsClosing) {
    MarkAskedAboutConsent();
    auto& ads = AddAds();
    int closed = 0;
    EXPECT_FALSE(ads.CanShowInterstitial());
    // Nothing is loaded, so the call is refused and its callback dropped. The count of 1 at the
    // end shows that it was not kept for later.
    EXPECT_FALSE(ads.ShowInterstitialAd([&closed] { ++closed; }));
    Sdk.LastInterstitial()->RaiseLoaded();
    // The video is loaded as well, so that the refusal further down can only be due to the showing
    // interstitial.
    Sdk.Rewarded.RaiseLoaded();
    Scene->RunFrame();

    EXPECT_TRUE(ads.CanShowInterstitial());
    EXPECT_TRUE(ads.ShowInterstitialAd([&closed] { ++closed; }));
    EXPECT_EQ(Sdk.LastInterstitial()->Shows, 1);
    EXPECT_EQ(ads.InterstitialState(), AdState::Showing);
    EXPECT_FALSE(ads.CanShowRewardedVideo()) << "not over a showing interstitial";

    Sdk.LastInterstitial()->RaiseClosed();
    // The closing is queued like any other callback, so the caller's function runs in this frame.
    Scene->RunFrame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads.InterstitialState(), AdState::Idle);
    EXPECT_TRUE(ads.CanShowRewardedVideo());
}

class AdsIntervalTest : public AdsTest, public ::testing::WithParamInterface<bool> {};

// The parameter chooses which ad is closed: false for an interstitial, true for a rewarded video.
// Both start the same waiting time.
TEST_P(AdsIntervalTest, AnInterstitialWaitsAMinuteAfterTheLastFullScreenAdClosed) {
    bool afterVideo = GetParam();
    MarkAskedAboutConsent();
    auto& ads = AddAds();
    Sdk.Rewarded.RaiseLoaded();
    Sdk.LastInterstitial()->RaiseLoaded();
    // Long enough that loading is not what holds the next interstitial back.
    Scene->RunFor(61.0);
    if (afterVideo) {
        ads.ShowVideoAd();
        Sdk.Rewarded.RaiseClosed();
    } else {
        ASSERT_TRUE(ads.ShowInterstitialAd(nullptr));
        Sdk.LastInterstitial()->RaiseClosed();
    }
    Scene->RunFrame();
    // Read after the frame, because the controller learns of the closing while that frame runs.
    DateTime closedAt = Clock::Now();
    auto [before, at] = RunUntil(*Scene, [&] {
        // A closed interstitial is used up and a new one is requested. Answering that request at
        // once leaves the waiting time as the one thing that can hold back the next show.
        if (ads.InterstitialState() == AdState::Loading) Sdk.LastInterstitial()->RaiseLoaded();
        return ads.CanShowInterstitial();
    });
    EXPECT_LT(before.SecondsSince(closedAt), 60.0);
    EXPECT_GE(at.SecondsSince(closedAt), 60.0);
}

INSTANTIATE_TEST_SUITE_P(ClosedAds, AdsIntervalTest, ::testing::Values(false, true));

TEST_F(AdsTest, TheRewardedVideoRaisesItsEventsOnTheMainThread) {
    MarkAskedAboutConsent();
    auto& ads = AddAds();
    std::vector<std::string> heard;
    ads.OnVideoAdAvailable += [&] { heard.push_back("available"); };
    ads.OnVideoAdRewarded += [&] { heard.push_back("rewarded"); };
    ads.OnVideoAdClosed += [&] { heard.push_back("closed"); };
    ads.OnVideoFailedToLoad += [&] { heard.push_back("failed"); };

    // Without a loaded video the call does nothing, and none of the events is raised for it.
    ads.ShowVideoAd();
    EXPECT_EQ(Sdk.Rewarded.Shows, 0) << "nothing loaded";
    Sdk.Rewarded.RaiseLoaded();
    Scene->RunFrame();
    EXPECT_TRUE(ads.CanShowRewardedVideo());
    ads.ShowVideoAd();
    EXPECT_EQ(ads.RewardedState(), AdState::Showing);
    EXPECT_FALSE(ads.CanShowInterstitial());
    Sdk.Rewarded.RaiseRewarded();
    Sdk.Rewarded.RaiseClosed();
    // One frame handles both callbacks in the order raised, so a listener hears of the reward
    // before the closing.
    Scene->RunFrame();
    EXPECT_EQ(ads.RewardedState(), AdState::Idle);
    EXPECT_EQ(heard, (std::vector<std::string>{"available", "rewarded", "closed"}));

    // The slot is idle again after the closing. Waiting past the minute lets the controller send
    // the next request, which then fails.
    Scene->RunFor(61.0);
    Sdk.Rewarded.RaiseFailedToLoad();
    Scene->RunFrame();
    EXPECT_EQ(heard.back(), "failed");
}

TEST_F(AdsTest, TheBannerHeightIsMeasuredOnceEvenWithoutABanner) {
    auto& ads = AddAds();
    EXPECT_FLOAT_EQ(ads.BannerHeightInPixels(), 150.0f);
    // With no banner to measure, the controller creates one as a probe and destroys it again. The
    // second call below uses the stored height, so the count stays at 1.
    EXPECT_EQ(Sdk.BannersCreated, 1);
    EXPECT_TRUE(Sdk.Banners().empty()) << "the probe is destroyed";
    EXPECT_FLOAT_EQ(ads.BannerHeightInPixels(), 150.0f);
    EXPECT_EQ(Sdk.BannersCreated, 1);
}

TEST_F(AdsTest, DestroyingTheControllerReleasesEveryAd) {
    MarkAskedAboutConsent();
    auto& ads = AddAds();
    ads.ShowBannerAd(BannerPosition::Bottom);
    ads.ShowBannerAd(BannerPosition::Top);
    // Destroys the owner at once and not at the end of a frame, so ads must not be used after this
    // line.
    GameObject::DestroyImmediate(&ads.Owner());
    EXPECT_TRUE(Sdk.Banners().empty());
    EXPECT_TRUE(Sdk.Interstitials().empty());
    // The rewarded video belongs to the SDK and outlives the controller. A handler left on it
    // would call into a destroyed object at the next event.
    EXPECT_FALSE(Sdk.Rewarded.OnAdLoaded.HasHandlers());
    EXPECT_FALSE(Sdk.Rewarded.OnAdClosed.HasHandlers());
}

}  // namespace
}  // namespace pw
