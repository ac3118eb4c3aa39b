/*
 * Feeds pointer events to InputEvents and checks what each frame reports. Push only queues;
 * BeginFrame applies the queue, after which Pointers() gives the state of each tracked finger and
 * Events() the events of that frame. A finger stays listed for the frame in which it lifts and is
 * dropped by the next BeginFrame, so the tests step frame by frame.
 */
#include <gtest/gtest.h>

#include "platform/render/input_events.h"

namespace pw {
namespace {

PointerEvent Touch(PointerPhase phase, int finger, float x = 0, float y = 0) {
    return {phase, finger, false, x, y};
}

TEST(InputEventsTest, ReportsPhasesAcrossFrames) {
    InputEvents input;
    input.Push(Touch(PointerPhase::Down, 0, 10, 20));
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].Phase, PointerPhase::Down);

    // A frame without events still updates a held finger: it moves on from Down to Stationary.
    input.BeginFrame();
    EXPECT_EQ(input.Pointers()[0].Phase, PointerPhase::Stationary);
    EXPECT_TRUE(input.Events().empty());

    input.Push(Touch(PointerPhase::Move, 0, 15, 20));
    input.Push(Touch(PointerPhase::Move, 0, 18, 25));
    input.BeginFrame();
    EXPECT_EQ(input.Pointers()[0].Phase, PointerPhase::Move);
    // Both moves are summed against the previous frame's position: from (10, 20) by way of (15,
    // 20) to (18, 25) gives 8 and 5. The separate events stay readable in Events().
    EXPECT_FLOAT_EQ(input.Pointers()[0].DeltaX, 8.0f);
    EXPECT_FLOAT_EQ(input.Pointers()[0].DeltaY, 5.0f);
    EXPECT_EQ(input.Events().size(), 2u);

    input.Push(Touch(PointerPhase::Up, 0, 18, 25));
    input.BeginFrame();
    EXPECT_EQ(input.Pointers()[0].Phase, PointerPhase::Up);
    input.BeginFrame();
    EXPECT_TRUE(input.Pointers().empty());
}

TEST(InputEventsTest, TapWithinOneFrameIsSeenDownForAFrame) {
    InputEvents input;
    input.Push(Touch(PointerPhase::Down, 0, 5, 5));
    input.Push(Touch(PointerPhase::Up, 0, 5, 5));
    // Down and Up were queued together, but only Down is delivered now. The Up waits for the next
    // frame, so code that looks at the state once per frame cannot miss the tap.
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].Phase, PointerPhase::Down);
    ASSERT_EQ(input.Events().size(), 1u);
    input.BeginFrame();
    EXPECT_EQ(input.Pointers()[0].Phase, PointerPhase::Up);
    ASSERT_EQ(input.Events().size(), 1u);
    EXPECT_EQ(input.Events()[0].Phase, PointerPhase::Up);
}

TEST(InputEventsTest, FingersAreIndependent) {
    InputEvents input;
    input.Push(Touch(PointerPhase::Down, 0));
    input.Push(Touch(PointerPhase::Down, 1));
    input.BeginFrame();
    // The lifted finger's event is queued first, yet the pointers keep the order in which the
    // fingers went down.
    input.Push(Touch(PointerPhase::Up, 1));
    input.Push(Touch(PointerPhase::Move, 0, 3, 3));
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_EQ(input.Pointers()[0].Phase, PointerPhase::Move);
    EXPECT_EQ(input.Pointers()[1].Phase, PointerPhase::Up);
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].FingerId, 0);
}

TEST(InputEventsTest, SingleTouchModeIgnoresOtherFingers) {
    InputEvents input;
    input.SetMultiTouchEnabled(false);
    input.Push(Touch(PointerPhase::Down, 0));
    // While finger 0 is held, finger 1 gets no entry, and its later Move and Up do not create one
    // either.
    input.Push(Touch(PointerPhase::Down, 1));
    input.Push(Touch(PointerPhase::Move, 1, 4, 4));
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].FingerId, 0);
    input.Push(Touch(PointerPhase::Up, 0));
    input.Push(Touch(PointerPhase::Up, 1));
    input.BeginFrame();
    // No finger is held any more, so a new one is accepted whatever its id; the mode is not tied
    // to finger 0.
    input.Push(Touch(PointerPhase::Down, 2));
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].FingerId, 2);
}

TEST(InputEventsTest, StrayEventsAndBackKey) {
    InputEvents input;
    // A Move or Up for a finger that never went down is dropped from both the pointers and the
    // events.
    input.Push(Touch(PointerPhase::Move, 3));
    input.Push(Touch(PointerPhase::Up, 3));
    input.PushBack();
    input.BeginFrame();
    EXPECT_TRUE(input.Pointers().empty());
    EXPECT_TRUE(input.Events().empty());
    EXPECT_TRUE(input.BackPressed());
    // The back key is reported for a single frame and needs no release event.
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
}

}  // namespace
}  // namespace pw
