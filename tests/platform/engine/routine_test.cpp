/*
 * Checks coroutines and timed calls that belong to a component: when they resume, and that they
 * end with their owner. Runner's routines log each step with the frame number, so one list
 * comparison covers both order and timing. The scene steps at 60 frames per second, which turns
 * each delay into an exact frame. FrameLocal counts the coroutine frames still alive, and TearDown
 * checks that none is left after a reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/async_operation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/next_frame.h"
#include "platform/engine/routine.h"
#include "platform/engine/routine_handle.h"
#include "platform/engine/time.h"
#include "platform/engine/wait_for_end_of_frame.h"
#include "platform/engine/wait_for_seconds.h"
#include "platform/engine/wait_for_seconds_realtime.h"
#include "platform/engine/wait_until.h"
#include "support/log_capture.h"
#include "support/test_scene.h"

namespace pw {
namespace {

// Counts live frame locals, to prove a stopped routine's frame is really freed.
struct FrameLocal {
    static inline int Alive = 0;
    FrameLocal() { ++Alive; }
    ~FrameLocal() { --Alive; }
};

class Runner : public Component {
public:
    std::vector<std::string> Log;
    bool Flag = false;

    void Note(const std::string& entry) {
        // The counter is 0 until the first frame is run, so "@0" marks work done directly inside
        // StartRoutine.
        Log.push_back(entry + "@" + std::to_string(Time::FrameCount()));
    }

    Routine Seconds(double s) {
        // Lives in the coroutine frame across the wait, so its destructor runs when the routine
        // finishes or when its frame is destroyed early.
        FrameLocal local;
        Note("begin");
        co_await WaitForSeconds(s);
        Note("end");
    }
    Routine Realtime(double s) {
        co_await WaitForSecondsRealtime(s);
        Note("real");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        Note("eof");
    }
    Routine Frames() {
        co_await NextFrame();
        Note("next");
        co_await NextFrame();
        Note("next");
    }
    Routine Until() {
        co_await WaitUntil([this] { return Flag; });
        Note("until");
    }
    Routine Inner() {
        Note("inner");
        co_await WaitForSeconds(0.5);
        Note("inner-done");
    }
    Routine Outer() {
        co_await Inner();
        Note("outer");
    }
    Routine Failing() {
        FrameLocal local;
        // Waits first, so that the exception is thrown when the engine resumes the routine and not
        // inside StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
    Routine OuterOfFailing() {
        co_await Failing();
        Note("never");
    }
    Routine SelfStopping() {
        FrameLocal local;
        co_await NextFrame();
        Owner().SetActive(false);  // stops this routine at its next wait
        // Deactivation does not cut the routine off in the middle of a step: code up to the next
        // co_await still runs.
        Note("after-deactivate");
        co_await NextFrame();
        Note("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLocal::Alive = 0; }
    void TearDown() override {
        // Must come before the check, because the scene member is still alive here and would keep
        // waiting frames counted. It also destroys the runner's world, so runner must not be used
        // afterwards.
        Engine::Reset();  // frees whatever is still waiting
        EXPECT_EQ(FrameLocal::Alive, 0);
    }
    TestScene scene;
    // Built from scene, so it has to be declared after it.
    Runner& runner = scene.Add<Runner>("Runner");
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWait) {
    runner.StartRoutine(runner.Seconds(1.0));
    EXPECT_EQ(runner.Log, (std::vector<std::string>{"begin@0"}));
}

// A wait in game seconds and the frame on which it ends, at 1/60 second a frame. 0.02 seconds is
// 1.2 frames and so ends on frame 2, while a wait of 0 still takes one frame.
struct WaitCase {
    double Seconds;
    int ExpectedFrame;
};

class WaitForSecondsTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitForSecondsTest, ResumesOnTheFrameTheTimeIsReached) {
    runner.StartRoutine(runner.Seconds(GetParam().Seconds));
    // Three seconds are 180 frames, enough for the longest case, which ends on frame 150.
    scene.RunFor(3.0);
    EXPECT_EQ(runner.Log.back(), "end@" + std::to_string(GetParam().ExpectedFrame));
}

INSTANTIATE_TEST_SUITE_P(Times, WaitForSecondsTest,
                         ::testing::Values(WaitCase{0.0, 1}, WaitCase{1.0 / 60.0, 1},
                                           WaitCase{0.02, 2}, WaitCase{1.0, 60},
                                           WaitCase{2.5, 150}));

TEST_F(RoutineTest, GameTimeWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    // At half speed one game second needs 120 frames, while the realtime wait still ends after 60.
    Time::SetTimeScale(0.5f);
    runner.StartRoutine(runner.Seconds(1.0));
    runner.StartRoutine(runner.Realtime(1.0));
    scene.RunFor(2.0);
    EXPECT_EQ(runner.Log, (std::vector<std::string>{"begin@0", "real@60", "end@120"}));
}

TEST_F(RoutineTest, RealtimeWaitSeesClockJumps) {
    runner.StartRoutine(runner.Realtime(600.0));
    // The clock jumps ten minutes but a single frame is run, so the wait must compare against the
    // clock and not add up frame steps.
    scene.Clock().Advance(600.0);
    scene.RunFrame();
    EXPECT_EQ(runner.Log, (std::vector<std::string>{"real@1"}));
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterRender) {
    std::vector<std::string>* log = &runner.Log;
    FrameHookToken hook = Engine::AddFrameHook(FramePhase::Render, [log] {
        log->push_back("render@" + std::to_string(Time::FrameCount()));
    });
    runner.StartRoutine(runner.EndOfFrame());
    scene.RunFrames(2);
    Engine::RemoveFrameHook(hook);
    // The routine resumes in the same frame it was waiting in, after the Render hook. The hook
    // then logs frame 2 alone.
    EXPECT_EQ(runner.Log, (std::vector<std::string>{"render@1", "eof@1", "render@2"}));
}

TEST_F(RoutineTest, NextFrameAndWaitUntil) {
    runner.StartRoutine(runner.Frames());
    runner.StartRoutine(runner.Until());
    scene.RunFrames(3);
    // Set after frame 3, so the condition is first seen as true on frame 4.
    runner.Flag = true;
    scene.RunFrame();
    EXPECT_EQ(runner.Log, (std::vector<std::string>{"next@1", "next@2", "until@4"}));
}

TEST_F(RoutineTest, WaitUntilAlreadyTrueDoesNotWait) {
    runner.Flag = true;
    runner.StartRoutine(runner.Until());
    // The condition is tested before suspending, so the routine finishes inside StartRoutine.
    EXPECT_EQ(runner.Log, (std::vector<std::string>{"until@0"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideTheCaller) {
    runner.StartRoutine(runner.Outer());
    scene.RunFor(0.5);
    // Inner starts without a frame's delay, and Outer goes on in the same frame in which Inner
    // ends: 0.5 seconds is frame 30.
    EXPECT_EQ(runner.Log, (std::vector<std::string>{"inner@0", "inner-done@30", "outer@30"}));
}

TEST_F(RoutineTest, AwaitedOperationResumesWhenDone) {
    AsyncOperation op;
    // Captures nothing and takes what it needs as parameters, because parameters are copied into
    // the coroutine frame while captures stay in the lambda object. The copied operation shares
    // its state with op, so completing op wakes the routine.
    auto awaitOp = [](Runner* r, AsyncOperation operation) -> Routine {
        co_await operation;
        r->Note("op");
    };
    runner.StartRoutine(awaitOp(&runner, op));
    scene.RunFrames(2);
    EXPECT_TRUE(runner.Log.empty());
    op.Complete();
    scene.RunFrame();
    EXPECT_EQ(runner.Log, (std::vector<std::string>{"op@3"}));
}

TEST_F(RoutineTest, StopFreesTheFrameAndTheHandleGoesInert) {
    RoutineHandle handle = runner.StartRoutine(runner.Seconds(1.0));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(FrameLocal::Alive, 1);
    runner.StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    // Stopping frees the frame at once, without waiting for the next RunFrame.
    EXPECT_EQ(FrameLocal::Alive, 0);
    scene.RunFor(2.0);
    EXPECT_EQ(runner.Log, (std::vector<std::string>{"begin@0"}));
}

enum class Death { Disable, Deactivate, Destroy };

class RoutineDeathTest : public RoutineTest, public ::testing::WithParamInterface<Death> {};

TEST_P(RoutineDeathTest, RoutinesAndInvokesDieWithTheComponent) {
    int invoked = 0;
    runner.StartRoutine(runner.Seconds(1.0));
    runner.StartRoutine(runner.Outer());
    runner.Invoke([&invoked] { ++invoked; }, 0.5f);
    // Frame 15 lies before the 0.5 second wait, the 0.5 second invoke and the 1 second wait, so
    // everything is still pending when the component goes.
    scene.RunFor(0.25);
    switch (GetParam()) {
        case Death::Disable:
            runner.SetEnabled(false);
            break;
        case Death::Deactivate:
            runner.Owner().SetActive(false);
            break;
        case Death::Destroy:
            GameObject::Destroy(&runner.Owner());
            break;
    }
    scene.RunFrame();
    EXPECT_EQ(FrameLocal::Alive, 0);
    // After Destroy the runner reference is dangling, so just the other two cases may touch it.
    // They bring the component back and run past both delays, to show that nothing stopped earlier
    // resumes.
    if (GetParam() != Death::Destroy) {
        runner.SetEnabled(true);
        runner.Owner().SetActive(true);
        scene.RunFor(2.0);
        EXPECT_EQ(runner.Log, (std::vector<std::string>{"begin@0", "inner@0"}));
    }
    EXPECT_EQ(invoked, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoutineDeathTest,
                         ::testing::Values(Death::Disable, Death::Deactivate, Death::Destroy));

TEST_F(RoutineTest, RoutineThatDeactivatesItsObjectStopsAtItsNextWait) {
    runner.StartRoutine(runner.SelfStopping());
    scene.RunFrames(3);
    EXPECT_EQ(runner.Log, (std::vector<std::string>{"after-deactivate@1"}));
}

TEST_F(RoutineTest, FailureEndsTheWholeChainAndFreesIt) {
    RoutineHandle handle = runner.StartRoutine(runner.OuterOfFailing());
    // The exception leaves Failing on frame 1 and passes through the co_await in OuterOfFailing,
    // so its Note is skipped. It must not escape from RunFrames.
    scene.RunFrames(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(runner.Log.empty());
}

TEST_F(RoutineTest, StartOnAnInactiveComponentIsRefused) {
    LogCapture log;
    runner.Owner().SetActive(false);
    // The refusal gives back a handle that is not running, and the routine passed in must leave no
    // frame behind.
    RoutineHandle handle = runner.StartRoutine(runner.Seconds(0.1));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(FrameLocal::Alive, 0);
    EXPECT_TRUE(log.HasWarning("Could not start a routine on Runner"));
}

TEST_F(RoutineTest, InvokeRunsOnceAfterItsDelay) {
    std::vector<std::int64_t> frames;
    runner.Invoke([&frames] { frames.push_back(Time::FrameCount()); }, 0.5f);
    EXPECT_TRUE(runner.IsInvoking());
    scene.RunFor(2.0);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{30}));
    EXPECT_FALSE(runner.IsInvoking());
}

TEST_F(RoutineTest, InvokeRepeatingKeepsItsCadenceUntilCancelled) {
    std::vector<std::int64_t> frames;
    // The first call comes after 5 seconds, on frame 300, and then one follows every 60 frames.
    // The run stops at frame 450, before the next call is due on 480.
    runner.InvokeRepeating([&frames] { frames.push_back(Time::FrameCount()); }, 5.0f, 1.0f);
    scene.RunFor(7.5);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{300, 360, 420}));
    runner.CancelInvoke();
    scene.RunFor(3.0);
    EXPECT_EQ(frames.size(), 3u);
}

TEST_F(RoutineTest, InvokeThatCancelsItselfFromItsAction) {
    int calls = 0;
    runner.InvokeRepeating(
        [this, &calls] {
            // Cancels the timer while its own action is running. The rest of the second would have
            // room for more calls, so a count of 2 shows that the cancel held.
            if (++calls == 2) runner.CancelInvoke();
        },
        0.0f, 0.1f);
    scene.RunFor(1.0);
    EXPECT_EQ(calls, 2);
}

TEST_F(RoutineTest, StopAllRoutinesLeavesInvokes) {
    int invoked = 0;
    runner.StartRoutine(runner.Seconds(0.5));
    runner.Invoke([&invoked] { ++invoked; }, 0.5f);
    // Invokes are kept apart from routines, so the one due after the same half second still fires.
    runner.StopAllRoutines();
    scene.RunFor(1.0);
    EXPECT_EQ(invoked, 1);
    EXPECT_EQ(runner.Log, (std::vector<std::string>{"begin@0"}));
}

}  // namespace
}  // namespace pw
