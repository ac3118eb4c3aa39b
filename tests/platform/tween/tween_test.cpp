/*
 * Exercises single tweens: timing, loops, handles, ids, targets and the ready-made kinds such as
 * punch and delayed call. A tween reads its start through a getter, and each scene frame writes
 * the new value through a setter, so the tests advance the scene and look at the animated field.
 * Live tweens sit in a shared registry, which is what the static calls by id, by target or on all
 * of them work on. A handle may outlive its tween and then does nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "support/test_scene.h"

namespace pw {
namespace {

// Unlike a bare Tween::To, Fade names the box as its target, so the tween ends with the box and
// the lambdas holding this are not called afterwards.
class Box : public Component {
public:
    float Alpha = 0.0f;
    Vector2 Position;
    Color Tint = Color::White();

    Tween Fade(float to, float duration) {
        return Tween::To([this] { return Alpha; }, [this](float v) { Alpha = v; }, to, duration)
            .SetTarget(this)
            .SetEase(Ease::Linear);
    }
};

class TweenTest : public ::testing::Test {
protected:
    TestScene scene;
    // Initialised from scene, so it must be declared after it.
    Box& box = scene.Add<Box>("Box");
};

TEST_F(TweenTest, ReachesTheEndExactlyAtItsDuration) {
    bool completed = false;
    box.Fade(1.0f, 0.5f).OnComplete([&] { completed = true; });
    scene.RunFor(0.25);
    EXPECT_NEAR(box.Alpha, 0.5f, 1e-5f);
    EXPECT_FALSE(completed);
    scene.RunFor(0.25);
    EXPECT_FLOAT_EQ(box.Alpha, 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0);  // killed on completion
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tween::To([this] { return box.Alpha; }, [this](float v) { box.Alpha = v; }, 1.0f, 1.0f);
    scene.RunFor(0.5);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75; a linear tween would show 0.5.
    EXPECT_NEAR(box.Alpha, 0.75f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    box.Fade(1.0f, 1.0f).SetDelay(0.5f);
    box.Alpha = 0.5f;  // changed during the delay
    scene.RunFor(0.5);
    EXPECT_FLOAT_EQ(box.Alpha, 0.5f);
    scene.RunFor(0.5);
    // After the delay the fade runs from 0.5 to 1.0, so halfway it is at 0.75. Had it read its
    // start at creation, it would be at 0.5.
    EXPECT_NEAR(box.Alpha, 0.75f, 1e-5f);
}

struct LoopCase {
    LoopType Type;
    double At;
    float Expected;
};

// Takes scene and box from TweenTest and adds only the parameter.
class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsRepeatAsTheirTypeSays) {
    int steps = 0;
    box.Fade(1.0f, 1.0f).SetLoops(3, GetParam().Type).OnStepComplete([&] { ++steps; });
    scene.RunFor(GetParam().At);
    EXPECT_NEAR(box.Alpha, GetParam().Expected, 1e-4f);
    // The last loop counts as a step too, so 3.0 s gives 3. The small addition keeps a time stored
    // just under a whole number from being rounded down to the one before.
    EXPECT_EQ(steps, static_cast<int>(std::floor(GetParam().At + 1e-9)));
}

// With 1 s per loop, 1.25 s is a quarter into the second loop: Restart shows 0.25, Yoyo on its way
// back 0.75. Incremental starts each loop where the last one ended, so 1.5 s gives 1.5. Yoyo with
// three loops finishes on a forward pass, hence 1.0.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopType::Restart, 0.5, 0.5f},
                                           LoopCase{LoopType::Restart, 1.25, 0.25f},
                                           LoopCase{LoopType::Restart, 3.0, 1.0f},
                                           LoopCase{LoopType::Yoyo, 1.25, 0.75f},
                                           LoopCase{LoopType::Yoyo, 2.5, 0.5f},
                                           LoopCase{LoopType::Yoyo, 3.0, 1.0f},
                                           LoopCase{LoopType::Incremental, 1.5, 1.5f},
                                           LoopCase{LoopType::Incremental, 3.0, 3.0f}));

TEST_F(TweenTest, YoyoForeverComesBackAndIgnoresComplete) {
    Tween t = box.Fade(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    scene.RunFor(1.0);
    EXPECT_NEAR(box.Alpha, 0.0f, 1e-4f);
    // An endless tween has no end to jump to, so the call leaves it playing.
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    scene.RunFor(10.25);
    EXPECT_NEAR(box.Alpha, 0.5f, 1e-4f);
    // 11.25 s at 0.5 s per loop is 22.5 loops: 22 are complete, and the next one runs forward and
    // is at 0.5.
    EXPECT_EQ(t.CompletedLoops(), 22);
}

TEST_F(TweenTest, KilledHandleIsInert) {
    int kills = 0;
    Tween t = box.Fade(1.0f, 1.0f).OnKill([&] { ++kills; });
    scene.RunFor(0.5);
    t.Kill();
    // The second Kill finds nothing alive, so OnKill does not run again.
    t.Kill();
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    float frozen = box.Alpha;
    t.Restart();
    t.Play();
    // Setters on a dead handle still chain but change nothing; the failing callback would show if
    // one took hold.
    t.SetLoops(5).SetDelay(1.0f).OnComplete([] { FAIL(); });
    t.Complete();
    scene.RunFor(2.0);
    EXPECT_EQ(box.Alpha, frozen);
    EXPECT_EQ(t.Duration(), 0.0f);
    // A default-made handle behaves like a killed one.
    Tween never;
    EXPECT_FALSE(never.IsActive());
    never.Kill();
}

TEST_F(TweenTest, CompleteAndKillById) {
    std::vector<std::string> done;
    Box& other = scene.Add<Box>("Other");
    box.Fade(1.0f, 2.0f).SetId(101).OnComplete([&] { done.push_back("box"); });
    other.Fade(1.0f, 2.0f).SetId(101).OnKill([&] { done.push_back("other-killed"); });
    Tween unrelated = box.Fade(1.0f, 2.0f).SetId("menu");
    scene.RunFrame();
    EXPECT_TRUE(Tween::IsTweening(101));
    // Both tweens with this id are completed. Completion also kills them, which is why OnKill of
    // the second one appears in the log.
    EXPECT_EQ(Tween::Complete(101), 2);
    EXPECT_FLOAT_EQ(other.Alpha, 1.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"box", "other-killed"}));
    EXPECT_FALSE(Tween::IsTweening(101));
    // Ids can be text as well as numbers, and a call reports how many tweens it hit, 0 for an
    // unknown id.
    EXPECT_EQ(Tween::Kill("menu"), 1);
    EXPECT_FALSE(unrelated.IsActive());
    EXPECT_EQ(Tween::Kill(999), 0);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCallbacks) {
    bool called = false;
    // Neither callback may run when the target is gone, not even OnKill, since callbacks often use
    // the same object.
    box.Fade(1.0f, 1.0f).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
    scene.RunFor(0.5);
    GameObject::Destroy(&box.Owner());
    scene.RunFor(1.0);  // the setter would touch freed memory if it ran
    EXPECT_FALSE(called);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillTargetKillsOnlyThatTargetsTweens) {
    Box& other = scene.Add<Box>("Other");
    Tween a = box.Fade(1.0f, 1.0f);
    Tween b = other.Fade(1.0f, 1.0f);
    EXPECT_EQ(Tween::KillTarget(&box), 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
}

TEST_F(TweenTest, AutoKillOffKeepsItForRestart) {
    int completions = 0;
    Tween t = box.Fade(1.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    scene.RunFor(1.0);
    EXPECT_TRUE(t.IsActive());
    // Complete but still active: the handle stays usable until it is killed.
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    EXPECT_FLOAT_EQ(box.Alpha, 0.0f);  // rewound to the start value read the first time
    scene.RunFor(0.25);
    EXPECT_NEAR(box.Alpha, 0.5f, 1e-5f);
    scene.RunFor(0.25);
    // One completion from the first run and one from the replay.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween t = box.Fade(1.0f, 1.0f);
    scene.RunFor(0.25);
    t.Pause();
    scene.RunFor(1.0);
    // The second spent paused does not count, so the fade resumes from 0.25 instead of jumping
    // ahead.
    EXPECT_NEAR(box.Alpha, 0.25f, 1e-5f);
    t.Play();
    scene.RunFor(0.25);
    EXPECT_NEAR(box.Alpha, 0.5f, 1e-5f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
    Box& other = scene.Add<Box>("Other");
    Time::SetTimeScale(0.0f);
    // Passing true makes the tween follow unscaled time, so it finishes while the other one stands
    // still at time scale 0.
    box.Fade(1.0f, 1.0f).SetUpdate(true);
    other.Fade(1.0f, 1.0f);
    scene.RunFor(1.0);
    EXPECT_FLOAT_EQ(box.Alpha, 1.0f);
    EXPECT_FLOAT_EQ(other.Alpha, 0.0f);
}

TEST_F(TweenTest, VectorAndColourTweensInterpolateEachChannel) {
    box.Position = {10.0f, 20.0f};
    Tween::To([this] { return box.Position; }, [this](Vector2 v) { box.Position = v; },
              Vector2{20.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To([this] { return box.Tint; }, [this](Color c) { box.Tint = c; },
              Color::White().WithAlpha(0.0f), 1.0f)
        .SetEase(Ease::Linear);
    scene.RunFor(0.5);
    // Halfway, x has gone from 10 to 15 and y from 20 down to 10.
    EXPECT_NEAR(box.Position.x, 15.0f, 1e-4f);
    EXPECT_NEAR(box.Position.y, 10.0f, 1e-4f);
    EXPECT_NEAR(box.Tint.a, 0.5f, 1e-5f);
    // Red is 1 at both ends, so only alpha may move.
    EXPECT_FLOAT_EQ(box.Tint.r, 1.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffset) {
    box.Alpha = 2.0f;
    box.Fade(0.5f, 1.0f).SetRelative();
    scene.RunFor(1.0);
    // The end is the start plus the given value, 2.0 + 0.5, and not 0.5 itself.
    EXPECT_FLOAT_EQ(box.Alpha, 2.5f);
}

TEST_F(TweenTest, PunchVibratesAndSettlesOnTheStart) {
    Vector3 scale = Vector3::One();
    float highest = 0.0f, lowest = 2.0f;
    int crossings = 0;
    // Starts above 1 so that the first upward swing is not counted as a crossing.
    float previous = 1.5f;
    Tween::Punch([&] { return scale; },
                 [&](Vector3 v) {
                     scale = v;
                     highest = std::max(highest, v.x);
                     lowest = std::min(lowest, v.x);
                     // A value exactly on the start has no side. Skipping it keeps the last real
                     // side in previous, so a swing that lands on 1.0 in passing is still counted
                     // once.
                     if (v.x == 1.0f) return;
                     if ((previous - 1.0f) * (v.x - 1.0f) < 0.0f) ++crossings;
                     previous = v.x;
                 },
                 Vector3{0.7f, 0.7f, 0.7f}, 0.8f, 2, 1.0f)
        .SetEase(Ease::Linear);
    scene.RunFor(0.8);
    // An exact comparison: the last frame must restore the start value without a rounding rest.
    EXPECT_EQ(scale, Vector3::One());
    // The peak stays below 1 + 0.7 = 1.7, the full punch.
    EXPECT_GT(highest, 1.3f);
    EXPECT_LT(highest, 1.7f);
    EXPECT_LT(lowest, 0.9f);  // full elasticity swings back past the start
    EXPECT_EQ(crossings, 3);  // two oscillations: up, down, up, down
}

TEST_F(TweenTest, DelayedCallAndFloat) {
    std::vector<float> values;
    int calls = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    Tween::Float(10.0f, 20.0f, 1.0f, [&](float v) { values.push_back(v); });
    scene.RunFor(1.0);
    EXPECT_EQ(calls, 1);
    // One call per frame, with no extra one for the start value, so index 29 is frame 30, half
    // time. Its value of 15 shows a linear curve; the default out-quad would give 17.5.
    EXPECT_EQ(values.size(), 60u);
    EXPECT_FLOAT_EQ(values.back(), 20.0f);
    EXPECT_NEAR(values[29], 15.0f, 1e-4f);
}

TEST_F(TweenTest, CallbackMayKillEverything) {
    Box& other = scene.Add<Box>("Other");
    // KillAll runs from inside a completion callback at frame 6, while the scene is still updating
    // tweens, so the update has to cope with its tweens being killed under it.
    box.Fade(1.0f, 0.1f).OnComplete([] { Tween::KillAll(); });
    Tween later = other.Fade(1.0f, 1.0f);
    scene.RunFor(0.2);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
}  // namespace pw
