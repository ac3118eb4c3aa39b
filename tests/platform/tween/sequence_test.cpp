/*
 * Plays sequences of tweens in a simulated scene and checks values and callback times. Panel
 * supplies two floats to animate and a log; the tests build a timeline from its tweens, advance
 * the scene by a number of seconds and compare. The scene runs 60 frames per second, so a callback
 * at 0.25 s is logged at frame 15. Once a tween is added to a sequence, only the sequence moves,
 * completes or kills it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "support/test_scene.h"

namespace pw {
namespace {

class Panel : public Component {
public:
    float Alpha = 0.0f;
    float Scale = 1.0f;
    std::vector<std::string> Log;

    // The lambdas hold this, and no target is set here, so tests that destroy the panel have to
    // set the target on the sequence.
    Tween Fade(float to, float duration) {
        return Tween::To([this] { return Alpha; }, [this](float v) { Alpha = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    Tween Grow(float to, float duration) {
        return Tween::To([this] { return Scale; }, [this](float v) { Scale = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    // The frame number is read when the callback runs, not when it is made, so the log shows the
    // firing time.
    TweenCallback Mark(std::string what) {
        return [this, what] { Log.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    }
};

class SequenceTest : public ::testing::Test {
protected:
    TestScene scene;
    // Built from scene, so it has to stay declared after it.
    Panel& panel = scene.Add<Panel>("Panel");
};

TEST_F(SequenceTest, AppendRunsOneAfterAnotherFromWhereThePreviousEnded) {
    auto seq = Sequence::Create();
    // The second fade takes its start value only when its turn comes: it goes from 1.0 to 0.5,
    // which gives 0.75 at 0.75 s. Read at build time, the start would be 0.
    seq.Append(panel.Fade(1.0f, 0.5f)).Append(panel.Fade(0.5f, 0.5f)).SetTarget(&panel);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    scene.RunFor(0.5);
    EXPECT_FLOAT_EQ(panel.Alpha, 1.0f);
    scene.RunFor(0.25);
    EXPECT_NEAR(panel.Alpha, 0.75f, 1e-4f);
    scene.RunFor(0.25);
    EXPECT_FLOAT_EQ(panel.Alpha, 0.5f);
    // A sequence that has finished is killed unless SetAutoKill(false) was called.
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, JoinInsertIntervalAndCallbacksKeepTheirTimes) {
    auto seq = Sequence::Create();
    // Fade and grow share 0 to 0.5 s, and the interval ends at 1.0. The inserted fade covers 1.5
    // to 2.0 and stretches the sequence. JoinCallback goes to the start of that fade, 1.5 s or
    // frame 90, and not to the callback inserted at 0.25 s just before it.
    seq.Append(panel.Fade(1.0f, 0.5f))
        .Join(panel.Grow(2.0f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback(panel.Mark("after-interval"))
        .Insert(1.5f, panel.Fade(0.0f, 0.5f))
        .InsertCallback(0.25f, panel.Mark("quarter"))
        .JoinCallback(panel.Mark("joined"))
        .OnComplete(panel.Mark("complete"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    scene.RunFor(0.5);
    EXPECT_FLOAT_EQ(panel.Scale, 2.0f);
    EXPECT_FLOAT_EQ(panel.Alpha, 1.0f);
    scene.RunFor(1.25);
    // 1.75 s is halfway through the inserted fade from 1 to 0.
    EXPECT_NEAR(panel.Alpha, 0.5f, 1e-4f);
    scene.RunFor(0.25);
    EXPECT_FLOAT_EQ(panel.Alpha, 0.0f);
    EXPECT_EQ(panel.Log, (std::vector<std::string>{"quarter@15", "after-interval@60", "joined@90",
                                                   "complete@120"}));
}

TEST_F(SequenceTest, CallbackAtTimeZeroRunsOnTheFirstFrame) {
    auto seq = Sequence::Create();
    seq.AppendCallback(panel.Mark("start")).AppendInterval(0.5f).AppendCallback(panel.Mark("end"));
    scene.RunFor(1.0);
    // A callback at time zero waits for the first update instead of running while the sequence is
    // being built.
    EXPECT_EQ(panel.Log, (std::vector<std::string>{"start@1", "end@30"}));
}

TEST_F(SequenceTest, ReusableTimelineRestartsFromItsStart) {
    // A notice that fades in, holds and fades out, built once and replayed.
    auto seq = Sequence::Create();
    seq.Append(panel.Fade(1.0f, 0.5f))
        .AppendInterval(2.0f)
        .Append(panel.Fade(0.0f, 0.5f))
        .AppendCallback(panel.Mark("done"))
        .SetAutoKill(false);
    scene.RunFor(3.0);
    EXPECT_FLOAT_EQ(panel.Alpha, 0.0f);
    // With auto-kill off the finished sequence stays alive but stopped, which is what makes
    // Restart possible.
    EXPECT_TRUE(seq.IsActive());
    EXPECT_FALSE(seq.IsPlaying());
    seq.Restart();
    EXPECT_TRUE(seq.IsPlaying());
    scene.RunFor(0.25);
    EXPECT_NEAR(panel.Alpha, 0.5f, 1e-4f);
    scene.RunFor(2.75);
    // One run lasts 0.5 + 2 + 0.5 = 3 s, or 180 frames, so the replay ends at frame 360.
    EXPECT_EQ(panel.Log, (std::vector<std::string>{"done@180", "done@360"}));
}

TEST_F(SequenceTest, RestartMidwayRewindsEveryTween) {
    auto seq = Sequence::Create();
    seq.Append(panel.Fade(1.0f, 1.0f)).Join(panel.Grow(3.0f, 1.0f)).SetAutoKill(false);
    scene.RunFor(0.5);
    seq.Restart();
    // The start values are back right after Restart, with no frame in between; the tweens stood at
    // 0.5 and 2.0 before.
    EXPECT_FLOAT_EQ(panel.Alpha, 0.0f);
    EXPECT_FLOAT_EQ(panel.Scale, 1.0f);
}

TEST_F(SequenceTest, CompleteJumpsToTheEndSkippingInnerCallbacks) {
    int inner = 0;
    bool completed = false;
    auto seq = Sequence::Create();
    seq.Append(panel.Fade(1.0f, 0.5f))
        .AppendCallback([&] { ++inner; })
        .Append(panel.Grow(2.0f, 0.5f))
        .SetId(101)
        .OnComplete([&] { completed = true; });
    scene.RunFrame();
    // The result counts the sequence once; its inner tweens are not counted separately. Only one
    // frame has run, so the end values must come from the jump.
    EXPECT_EQ(Tween::Complete(101), 1);
    EXPECT_FLOAT_EQ(panel.Alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel.Scale, 2.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(inner, 0);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, CompleteWithCallbacksRunsThem) {
    int inner = 0;
    auto seq = Sequence::Create();
    seq.AppendInterval(1.0f).AppendCallback([&] { ++inner; });
    // Called before any frame has run, so the callback fires inside this call.
    seq.CompleteWithCallbacks();
    EXPECT_EQ(inner, 1);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    auto seq = Sequence::Create();
    // One pass takes 1 s and the second runs backwards. At 1.25 s the timeline stands at 0.75,
    // halfway through the grow; at 1.75 s it stands at 0.25, halfway through the fade.
    seq.Append(panel.Fade(1.0f, 0.5f)).Append(panel.Grow(2.0f, 0.5f)).SetLoops(2, LoopType::Yoyo);
    scene.RunFor(1.25);
    EXPECT_NEAR(panel.Scale, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(panel.Alpha, 1.0f);
    scene.RunFor(0.5);
    EXPECT_FLOAT_EQ(panel.Scale, 1.0f);
    EXPECT_NEAR(panel.Alpha, 0.5f, 1e-4f);
    scene.RunFor(0.25);
    EXPECT_FLOAT_EQ(panel.Alpha, 0.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacksEachLoop) {
    auto seq = Sequence::Create();
    seq.AppendInterval(0.5f).AppendCallback(panel.Mark("tick")).SetLoops(3);
    scene.RunFor(2.0);
    // Each pass takes 0.5 s and ends with the callback; the last half second adds no entry because
    // three loops are done.
    EXPECT_EQ(panel.Log, (std::vector<std::string>{"tick@30", "tick@60", "tick@90"}));
}

TEST_F(SequenceTest, NestedTweensAreDrivenByTheSequenceOnly) {
    Tween fade = panel.Fade(1.0f, 1.0f);
    auto seq = Sequence::Create();
    seq.AppendInterval(1.0f).Append(fade);
    EXPECT_TRUE(fade.IsNested());
    fade.Complete();  // ignored: the sequence owns it
    scene.RunFor(1.0);
    // Alpha would already be 1 if the Complete call had been obeyed.
    EXPECT_FLOAT_EQ(panel.Alpha, 0.0f);
    scene.RunFor(0.5);
    EXPECT_NEAR(panel.Alpha, 0.5f, 1e-4f);
    auto other = Sequence::Create();
    other.Append(fade);  // already nested: refused
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
}

TEST_F(SequenceTest, DiesWithItsTargetAndItsTweensWithIt) {
    Tween fade = panel.Fade(1.0f, 1.0f);
    auto seq = Sequence::Create();
    // The failing callback sits at 1.0 s, which the run of 1.5 s in total would reach if the
    // sequence survived its target.
    seq.Append(fade).AppendCallback([] { FAIL(); }).SetTarget(&panel);
    scene.RunFor(0.5);
    // After this only the handles are used; the panel reference must not be read again.
    GameObject::Destroy(&panel.Owner());
    scene.RunFor(1.0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(SequenceTest, SequencesNestWithTheirOwnDelays) {
    auto inner = Sequence::Create();
    inner.Append(panel.Grow(2.0f, 0.5f)).AppendCallback(panel.Mark("inner-end")).SetDelay(0.5f);
    auto outer = Sequence::Create();
    outer.Append(panel.Fade(1.0f, 0.5f)).Append(inner).OnComplete(panel.Mark("outer-end"));
    // 0.5 s of fade, then the inner sequence with its 0.5 s delay and 0.5 s of growing: a nested
    // delay counts towards the length.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    scene.RunFor(1.0);
    EXPECT_FLOAT_EQ(panel.Scale, 1.0f);  // the inner delay has just ended
    scene.RunFor(0.25);
    EXPECT_NEAR(panel.Scale, 1.5f, 1e-4f);
    scene.RunFor(0.25);
    // Both fall on frame 90, the inner callback before the outer completion.
    EXPECT_EQ(panel.Log, (std::vector<std::string>{"inner-end@90", "outer-end@90"}));
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweens) {
    Tween fade = panel.Fade(1.0f, 1.0f);
    auto seq = Sequence::Create();
    seq.Append(fade);
    seq.Kill();
    EXPECT_FALSE(fade.IsActive());
    scene.RunFor(1.0);
    EXPECT_FLOAT_EQ(panel.Alpha, 0.0f);
}

}  // namespace
}  // namespace pw
