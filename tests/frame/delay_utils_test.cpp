/*
 * Checks when delayed actions run, and when they must not, by recording frame numbers or step
 * names while a test scene advances. The delays are tied to a host component, so the tests also
 * switch off, destroy or omit that host.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frame/delay_utils.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "support/test_scene.h"

namespace pw {
namespace {

class Host : public Component {};

class DelayUtilsTest : public ::testing::Test {
protected:
    // Must stay above host, whose initialiser already uses the scene.
    TestScene scene;
    Host& host = scene.Add<Host>("Host");
    std::vector<std::int64_t> frames;
    std::function<void()> Record() {
        return [this] { frames.push_back(Time::FrameCount()); };
    }
};

TEST_F(DelayUtilsTest, ScheduleRunsOnceAfterTheDelayOfGameTime) {
    Time::SetTimeScale(0.5f);
    DelayUtils::Schedule(host, Record(), 1.0f);
    scene.RunFor(3.0);
    // At half speed one second of game time takes two real seconds, which is 120 frames at 60 per
    // second. The third second would reveal a repeat.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{120}));
}

TEST_F(DelayUtilsTest, ActionNeverRunsWhenTheHostGoesFirst) {
    Host& other = scene.Add<Host>("Other");
    DelayUtils::Schedule(host, Record(), 1.0f);
    DelayUtils::Schedule(other, Record(), 1.0f);
    scene.RunFor(0.5);
    // Deactivation drops the action for good: switching the host back on does not resume it.
    host.Owner().SetActive(false);
    GameObject::Destroy(&other.Owner());
    scene.RunFor(1.0);
    host.Owner().SetActive(true);
    scene.RunFor(1.0);
    EXPECT_TRUE(frames.empty());
}

TEST_F(DelayUtilsTest, TillNextFrameRunsAtTheEndOfThisFrameAfterRendering) {
    std::vector<std::string> order;
    FrameHookToken hook =
        Engine::AddFrameHook(FramePhase::Render, [&] { order.push_back("render"); });
    class Scheduler : public Component {
    public:
        std::vector<std::string>* Order = nullptr;

    protected:
        void Update() override {
            // Schedules in the first frame alone, so the second frame adds just its render step.
            if (Time::FrameCount() != 1) return;
            DelayUtils::ScheduleTillNextFrame(this, [this] { Order->push_back("action"); });
            Order->push_back("update");
        }
    };
    scene.Add<Scheduler>("S").Order = &order;
    scene.RunFrames(2);
    // The hook holds a reference to the local vector, so it has to be removed before the test
    // returns.
    Engine::RemoveFrameHook(hook);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "render", "action", "render"}));
}

TEST_F(DelayUtilsTest, NullHostSchedulesNothing) {
    EXPECT_FALSE(DelayUtils::Schedule(nullptr, Record(), 0.0f).IsRunning());
    EXPECT_FALSE(DelayUtils::ScheduleTillNextFrame(nullptr, Record()).IsRunning());
    scene.RunFrames(2);
    EXPECT_TRUE(frames.empty());
}

}  // namespace
}  // namespace pw
