/*
 * Runs the built-in ad network through loading, showing, rewarding and closing, and checks the
 * order of events and the thread they arrive on. By default events come from a network thread, so
 * handlers write to a locked log and the tests wait for a count before they look. With a driven
 * clock they are raised on the caller's thread instead, when due tasks are run. The last tests
 * cover the request builder and the fake SDK, whose events are raised by hand.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/services/ad_request_builder.h"
#include "platform/services/ads_sdk.h"
#include "platform/services/house_ads_sdk.h"
#include "support/fake_ads_sdk.h"

namespace pw {
namespace {

using namespace std::chrono_literals;

// Collects events raised on other threads; the test waits for a count.
class EventLog {
public:
    // Event and thread id go in under one lock, so a reader never sees one without the other. The
    // lock is released before the notification, so a woken waiter can take it at once.
    void Add(const std::string& event) {
        {
            std::lock_guard lock(_mutex);
            _events.push_back(event);
            _threads.push_back(std::this_thread::get_id());
        }
        _changed.notify_all();
    }
    // The condition looks at the number stored, so events that came in before the call count too.
    // The time limit turns a missing event into a false result and not a test that hangs.
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 20s, [&] { return _events.size() >= count; });
    }
    // Returns a copy made under the lock, so the caller can compare it while other threads go on
    // adding.
    std::vector<std::string> Events() const {
        std::lock_guard lock(_mutex);
        return _events;
    }
    // True for an empty log as well, so it says something once WaitFor has succeeded.
    bool AllOffThread(std::thread::id main) const {
        std::lock_guard lock(_mutex);
        for (auto id : _threads) {
            if (id == main) return false;
        }
        return true;
    }

private:
    // Mutable because the const readers have to lock it too.
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _events;
    std::vector<std::thread::id> _threads;
};

class HouseAdsSdkTest : public ::testing::Test {
protected:
    // A short delay keeps the tests quick; a test that needs another one sets it before loading.
    HouseAdsSdkTest() { _sdk.SetLoadDelay(5ms); }

    HouseAdsSdk _sdk;
    EventLog _log;
    std::thread::id _main = std::this_thread::get_id();
};

TEST_F(HouseAdsSdkTest, BannersLoadOnTheNetworkThread) {
    auto banner = _sdk.CreateBannerView("banner-unit", AdSize::SmartBanner(), AdPosition::Bottom);
    banner->OnAdLoaded += [this] { _log.Add("loaded"); };
    banner->OnAdFailedToLoad +=
        [this](const std::string& message) { _log.Add("failed " + message); };
    banner->LoadAd(AdRequestBuilder().Build());
    ASSERT_TRUE(_log.WaitFor(1));
    EXPECT_EQ(_log.Events(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(_log.AllOffThread(_main));
    EXPECT_GT(banner->GetHeightInPixels(), 0.0f);

    // An empty unit id can still be used to create a view. The error comes later, as an event
    // after LoadAd.
    auto nameless = _sdk.CreateBannerView("", AdSize::Banner(), AdPosition::Top);
    nameless->OnAdFailedToLoad +=
        [this](const std::string& message) { _log.Add("failed " + message); };
    nameless->LoadAd(AdRequestBuilder().Build());
    ASSERT_TRUE(_log.WaitFor(2));
    EXPECT_EQ(_log.Events()[1], "failed No ad unit id");
}

// On a driven clock nothing happens between calls: a load lands in the first
// RunDueTasks at or after its due time, on the caller's thread, with the
// events it raises in the same call.
TEST_F(HouseAdsSdkTest, ADrivenClockDecidesWhenEventsAreRaised) {
    double seconds = 10.0;
    _sdk.DriveBy([&seconds] { return seconds; });
    // Set before LoadAd, so the load started at 10.0 is due at 10.0 + 0.5 = 10.5 seconds.
    _sdk.SetLoadDelay(500ms);
    auto interstitial = _sdk.CreateInterstitialAd("interstitial-unit");
    interstitial->OnAdLoaded += [this] { _log.Add("loaded"); };
    interstitial->OnAdOpening += [this] { _log.Add("opening"); };
    interstitial->OnAdClosed += [this] { _log.Add("closed"); };
    interstitial->LoadAd(AdRequestBuilder().Build());
    // One millisecond before the load is due, so running the tasks must do nothing.
    seconds = 10.499;
    _sdk.RunDueTasks();
    EXPECT_TRUE(_log.Events().empty());
    EXPECT_FALSE(interstitial->IsLoaded());
    seconds = 10.5;
    _sdk.RunDueTasks();
    EXPECT_EQ(_log.Events(), std::vector<std::string>{"loaded"});
    interstitial->Show();
    // The clock still stands at 10.5, so opening and closing need no further time to pass.
    _sdk.RunDueTasks();
    EXPECT_EQ(_log.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    // The opposite of the other tests: here the events are raised on the test's own thread.
    EXPECT_FALSE(_log.AllOffThread(_main));
}

TEST_F(HouseAdsSdkTest, AnInterstitialShowsOnceAndCloses) {
    auto interstitial = _sdk.CreateInterstitialAd("interstitial-unit");
    interstitial->OnAdLoaded += [this] { _log.Add("loaded"); };
    interstitial->OnAdOpening += [this] { _log.Add("opening"); };
    interstitial->OnAdClosed += [this] { _log.Add("closed"); };
    EXPECT_FALSE(interstitial->IsLoaded());
    interstitial->Show();  // nothing loaded: nothing happens
    interstitial->LoadAd(AdRequestBuilder().AddExtra("npa", "1").Build());
    ASSERT_TRUE(_log.WaitFor(1));
    EXPECT_TRUE(interstitial->IsLoaded());
    interstitial->Show();
    // Show uses up the loaded ad before it returns, so this holds even if the events have not
    // arrived yet. Another Show then needs a new load.
    EXPECT_FALSE(interstitial->IsLoaded());
    interstitial->Show();  // already shown
    ASSERT_TRUE(_log.WaitFor(3));
    EXPECT_EQ(_log.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_TRUE(_log.AllOffThread(_main));
}

TEST_F(HouseAdsSdkTest, TheSharedRewardedVideoRewardsBeforeClosing) {
    RewardBasedVideoAd& video = _sdk.RewardedVideo();
    // The rewarded video is one shared object, unlike banners and interstitials, which are created
    // on request.
    EXPECT_EQ(&video, &_sdk.RewardedVideo());
    std::vector<int> ids;
    // Adding a handler returns an id, which is kept so that the same handler can be removed at the
    // end.
    ids.push_back(video.OnAdLoaded += [this] { _log.Add("loaded"); });
    ids.push_back(video.OnAdRewarded += [this](const AdReward& reward) {
        // The amount is cut to an int for the text, so 50.0 is logged as "coins 50".
        _log.Add(reward.Type + " " + std::to_string(static_cast<int>(reward.Amount)));
    });
    ids.push_back(video.OnAdClosed += [this] { _log.Add("closed"); });
    _sdk.Reward = {"coins", 50.0};
    video.LoadAd(AdRequestBuilder().Build(), "rewarded-unit");
    ASSERT_TRUE(_log.WaitFor(1));
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    ASSERT_TRUE(_log.WaitFor(3));
    EXPECT_EQ(_log.Events(), (std::vector<std::string>{"loaded", "coins 50", "closed"}));
    // The video belongs to the SDK, while these handlers capture the test. Each id goes back to
    // the event that gave it out.
    video.OnAdLoaded.Remove(ids[0]);
    video.OnAdRewarded.Remove(ids[1]);
    video.OnAdClosed.Remove(ids[2]);
}

TEST_F(HouseAdsSdkTest, APresenterDecidesWhenTheAdClosesAndWhetherItPays) {
    // Keeps the callback the presenter receives, so the ad stays open until the test calls it.
    std::function<void(bool)> close;
    HouseAd shown;
    _sdk.SetPresenter([&](const HouseAd& ad, std::function<void(bool)> closeAd) {
        // The presenter runs on the thread that called Show, whereas the ad's events come from the
        // network thread.
        EXPECT_EQ(std::this_thread::get_id(), _main);
        shown = ad;
        close = std::move(closeAd);
    });
    RewardBasedVideoAd& video = _sdk.RewardedVideo();
    int loaded = video.OnAdLoaded += [this] { _log.Add("loaded"); };
    int rewarded = video.OnAdRewarded += [this](const AdReward&) { _log.Add("rewarded"); };
    int closed = video.OnAdClosed += [this] { _log.Add("closed"); };
    video.LoadAd(AdRequestBuilder().Build(), "rewarded-unit");
    ASSERT_TRUE(_log.WaitFor(1));
    video.Show();
    // Nothing is waited for after Show, so the presenter must have been called before Show
    // returned.
    ASSERT_TRUE(close);
    EXPECT_EQ(shown.Kind, HouseAd::Format::RewardedVideo);
    EXPECT_EQ(shown.AdUnitId, "rewarded-unit");
    // The argument says whether the reward was earned. With false the ad closes without raising
    // OnAdRewarded, so the log goes straight from loaded to closed.
    close(false);  // skipped before the end
    ASSERT_TRUE(_log.WaitFor(2));
    EXPECT_EQ(_log.Events(), (std::vector<std::string>{"loaded", "closed"}));
    video.OnAdLoaded.Remove(loaded);
    video.OnAdRewarded.Remove(rewarded);
    video.OnAdClosed.Remove(closed);
    // The presenter holds references to close and shown, so it has to be gone before these locals
    // are.
    _sdk.SetPresenter(nullptr);
}

TEST_F(HouseAdsSdkTest, ADestroyedAdRaisesNothing) {
    // Long enough for Destroy to be called while the first load is still waiting.
    _sdk.SetLoadDelay(50ms);
    auto first = _sdk.CreateInterstitialAd("unit");
    first->OnAdLoaded += [this] { _log.Add("first"); };
    first->LoadAd(AdRequestBuilder().Build());
    first->Destroy();
    // A later load on the same network, due after the first would have been:
    // once it has arrived, the first one had its chance.
    auto second = _sdk.CreateInterstitialAd("unit");
    second->OnAdLoaded += [this] { _log.Add("second"); };
    second->LoadAd(AdRequestBuilder().Build());
    ASSERT_TRUE(_log.WaitFor(1));
    EXPECT_EQ(_log.Events(), std::vector<std::string>{"second"});
    // A destroyed ad can still be asked, and the load that was under way does not count.
    EXPECT_FALSE(first->IsLoaded());
}

TEST(AdRequestBuilderTest, KeepsExtrasWithTheLastValuePerKey) {
    // The second npa replaces the first, so three calls leave two extras and npa is "1".
    AdRequest request =
        AdRequestBuilder().AddExtra("npa", "0").AddExtra("x", "y").AddExtra("npa", "1").Build();
    EXPECT_EQ(request.Extra("npa"), "1");
    EXPECT_EQ(request.Extra("x"), "y");
    EXPECT_EQ(request.Extra("absent"), std::nullopt);
    EXPECT_EQ(request.Extras.size(), 2u);
    EXPECT_TRUE(AdRequestBuilder().Build().Extras.empty());
}

TEST(FakeAdsSdkTest, TestsRaiseEventsFromAnyThread) {
    // While it exists the fake is what AdsSdk::Instance() returns, so code that uses the shared
    // SDK reaches it without being handed anything.
    FakeAdsSdk fake;
    AdsSdk& sdk = AdsSdk::Instance();
    ASSERT_EQ(&sdk, &fake);
    sdk.Initialize("app-id");
    EXPECT_EQ(fake.AppId, "app-id");

    auto banner = sdk.CreateBannerView("b", AdSize::SmartBanner(), AdPosition::Bottom);
    auto interstitial = sdk.CreateInterstitialAd("i");
    EventLog log;
    banner->OnAdLoaded += [&] { log.Add("banner loaded"); };
    interstitial->OnAdClosed += [&] { log.Add("interstitial closed"); };
    banner->LoadAd(AdRequestBuilder().AddExtra("npa", "1").Build());
    ASSERT_EQ(fake.Banners().size(), 1u);
    // The fake records each request, which lets a test check the extras that were sent along.
    EXPECT_EQ(fake.LastBanner()->Requests.at(0).Extra("npa"), "1");
    EXPECT_EQ(fake.LastBanner()->Position, AdPosition::Bottom);

    // The events are raised on a second thread, and the handlers run there. The join guarantees
    // that both are in the log before it is read, so WaitFor is not needed.
    std::thread([&] {
        fake.LastBanner()->RaiseLoaded();
        fake.LastInterstitial()->RaiseClosed();
    }).join();
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"banner loaded", "interstitial closed"}));

    // Destroying the ad makes the fake forget it, so LastInterstitial gives null and not a stale
    // pointer. The count of created ads stays at 1.
    interstitial.reset();
    EXPECT_EQ(fake.LastInterstitial(), nullptr);
    EXPECT_EQ(fake.InterstitialsCreated, 1);
}

}  // namespace
}  // namespace pw
