// Ad callbacks raised from many threads at once. It runs in the normal suite and
// is also meant for ThreadSanitizer, which needs a build of its own (one line each):
//
//   cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPW_BUILD_BENCH=OFF
//         -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
//   cmake --build build/tsan --target tests_features
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
//         build/tsan/tests/tests_features --gtest_filter='AdsThreadsTest.*'

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <latch>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ads_test_env.h"

namespace pw {
namespace {

using Raise = std::function<void()>;

// One network thread's two callbacks, each with the name it is handled under.
struct Source {
    Raise First;
    std::string FirstName;
    Raise Second;
    std::string SecondName;
};

class AdsThreadsTest : public AdsTest {};

TEST_F(AdsThreadsTest, EveryCallbackIsHandledOnceAndEachThreadsInTheOrderItRaisedThem) {
    MarkAskedAboutConsent();
    auto& ads = AddAds();
    ads.ShowBannerAd(BannerPosition::Top);
    ads.ShowBannerAd(BannerPosition::Bottom);
    // Banners and the shared video only: their events never make the controller
    // replace an ad object while a thread is raising on it.
    FakeBannerView* top = Sdk.Banners().at(0);
    FakeBannerView* bottom = Sdk.Banners().at(1);
    FakeRewardedVideoAd& video = Sdk.Rewarded;
    const std::vector<Source> sources = {
        {[top] { top->RaiseLoaded(); }, "OnTopBannerLoaded", [top] { top->RaiseFailedToLoad(); },
         "OnTopBannerFailedToLoad"},
        {[bottom] { bottom->RaiseLoaded(); }, "OnBottomBannerLoaded",
         [bottom] { bottom->RaiseFailedToLoad(); }, "OnBottomBannerFailedToLoad"},
        {[&video] { video.RaiseLoaded(); }, "OnRewardedVideoLoaded",
         [&video] { video.RaiseFailedToLoad(); }, "OnRewardedVideoFailedToLoad"},
        {[&video] { video.RaiseRewarded(); }, "OnRewardedVideoRewarded",
         [&video] { video.RaiseClosed(); }, "OnRewardedVideoClosed"},
    };
    const int perThread = 200;

    // Each thread raises its own random mix of its two callbacks.
    std::vector<std::vector<std::string>> raised(sources.size());
    std::vector<std::vector<bool>> plans(sources.size());
    std::mt19937 random(20261223);
    for (auto& plan : plans) {
        for (int i = 0; i < perThread; ++i)
            plan.push_back(random() % 2 == 0);
    }
    for (std::size_t t = 0; t < sources.size(); ++t) {
        for (bool first : plans[t])
            raised[t].push_back(first ? sources[t].FirstName : sources[t].SecondName);
    }

    std::latch start(static_cast<std::ptrdiff_t>(sources.size()) + 1);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < sources.size(); ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (bool first : plans[t])
                first ? sources[t].First() : sources[t].Second();
        });
    }
    // The main thread keeps draining while the threads queue.
    Scene->FrameDelta = 0.0;  // no re-requests while the test runs
    start.arrive_and_wait();
    const std::size_t total = sources.size() * perThread;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (HandledEvents().size() < total && std::chrono::steady_clock::now() < deadline) {
        Scene->RunFrame();
        std::this_thread::yield();
    }
    for (std::thread& thread : threads)
        thread.join();
    Scene->RunFrame();

    std::vector<std::string> handled = HandledEvents();
    ASSERT_EQ(handled.size(), total);
    for (std::size_t t = 0; t < sources.size(); ++t) {
        std::vector<std::string> ofThread;
        for (const std::string& name : handled) {
            if (name == sources[t].FirstName || name == sources[t].SecondName)
                ofThread.push_back(name);
        }
        EXPECT_EQ(ofThread, raised[t]) << "thread " << t;
    }
}

}  // namespace
}  // namespace pw
