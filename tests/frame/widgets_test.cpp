/*
 * Drives the buttons, the pinchable scroll view, the background picture and the small layout
 * helpers with synthetic pointer input and stepped time, then reads back clicks, colours, zoom,
 * positions and sizes. The button tests share a fixture that puts one button in the middle of the
 * main menu and counts its clicks, while the pinch tests build a bare canvas of their own. Pointer
 * events are only queued when pushed, so a test has to run a frame before it checks their effect.
 * Delays are covered by running time forward, so a test fixes both what has happened and what has
 * not happened yet.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/animated_button.h"
#include "frame/canvas_object.h"
#include "frame/frame_test_world.h"
#include "frame/pinchable_scroll_view.h"
#include "frame/transform_extensions.h"
#include "frame/ui_background.h"
#include "frame/ui_button.h"
#include "frame/ui_constants.h"
#include "frame/ui_image_extensions.h"
#include "platform/render/input_events.h"
#include "platform/tween/sequence.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace pw {
namespace {

using testing::FrameWorld;

// A 400x160 game button in the middle of the main menu.
UIButton& AddButton(FrameWorld& world) {
    RectTransform& rect = RectTransform::Create("Play", world.MainMenu->RootPanel());
    rect.SetSizeDelta({400, 160});
    UIImage& image = rect.Owner().AddComponent<UIImage>();
    UIButton& button = rect.Owner().AddComponent<UIButton>();
    button.SetTargetGraphic(&image);
    return button;
}

class UIButtonTest : public ::testing::Test {
protected:
    // One frame runs before the button is added and one after, so each test begins with a button
    // that has already been through a frame. The counter is raised by OnClick itself, so it counts
    // accepted actions rather than taps.
    void SetUp() override {
        world.App.RunFrame();
        button = &AddButton(world);
        button->OnClick += [this] { ++clicks; };
        world.App.RunFrame();
    }
    // The point (540, 960) is the middle of the 1080 by 1920 screen, where the button lies. The
    // wait comes first, so the tap's own frames add to the time since the previous tap.
    void TapAfter(double seconds) {
        world.App.RunFor(seconds);
        world.App.TapAt({540.0f, 960.0f});
    }
    FrameWorld world;
    UIButton* button = nullptr;
    int clicks = 0;
};

// The gap is in seconds between two releases; clicks is the total expected from both taps.
struct SpamCase {
    double gap;
    int clicks;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one UIButtonTest already has.
class SpamProtectionTest : public UIButtonTest, public ::testing::WithParamInterface<SpamCase> {};

// For a gap of 0.2 the wait is 0.2 - 0.033 = 0.167 s, and the two frames of the second tap bring
// its release to 0.2 s after the first. That tap is dropped, while with a gap of 0.4 both count.
TEST_P(SpamProtectionTest, TapsTooCloseTogetherCountOnce) {
    button->SpamClickingProtection = true;
    world.App.TapAt({540.0f, 960.0f});
    // A tap takes two frames of its own; the gap is measured between releases.
    TapAfter(GetParam().gap - 2.0 / 60.0);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// The two gaps bracket the protection interval: a limit anywhere between 0.2 and 0.4 s passes, so
// tuning it within that range needs no change here.
INSTANTIATE_TEST_SUITE_P(Gaps, SpamProtectionTest,
                         ::testing::Values(SpamCase{0.2, 1}, SpamCase{0.4, 2}));

// The flag is left untouched, so this also holds the default to be off. The taps follow each other
// directly, well inside the gap that protection would reject.
TEST_F(UIButtonTest, WithoutProtectionEveryTapCounts) {
    world.App.TapAt({540.0f, 960.0f});
    world.App.TapAt({540.0f, 960.0f});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIButtonTest, TapDuringAScreenTransitionIsIgnoredAndNotRemembered) {
    button->SpamClickingProtection = true;
    world.Screens->SetBusy(true);
    world.App.TapAt({540.0f, 960.0f});
    EXPECT_EQ(clicks, 0);
    // MinValue means that no tap was accepted. Had the ignored tap been stamped, the next one,
    // only frames later, would fall inside the spam interval and be lost.
    EXPECT_EQ(button->LastAcceptedTap(), DateTime::MinValue());
    world.Screens->SetBusy(false);
    world.App.TapAt({540.0f, 960.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, DelayedActionRunsLaterAndDiesWithTheButton) {
    // The tap only schedules the action; the counter moves once the half second has passed.
    button->InvokeDelay = 0.5f;
    world.App.TapAt({540.0f, 960.0f});
    EXPECT_EQ(clicks, 0);
    world.App.RunFor(0.5);
    EXPECT_EQ(clicks, 1);
    world.App.TapAt({540.0f, 960.0f});
    // The second action is still pending when the button goes inactive. The following second is
    // twice the delay, so an action that survived would have raised the count to 2.
    button->Owner().SetActive(false);
    world.App.RunFor(1.0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, DisabledButtonShowsItsGraphicAtDisabledAlpha) {
    UIImage& image = *button->Owner().GetComponent<UIImage>();
    button->SetInteractable(false);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.5f);
    button->SetInteractable(true);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    // The button is enabled again at this point, so its alpha starts at 1. With no transition,
    // disabling it must leave the graphic's colour alone.
    button->Transition = Selectable::TransitionType::None;
    button->SetInteractable(false);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
}

TEST(AnimatedButtonTest, PressPlaysTheTriggerAtOnceAndTheActionAfterTheDelay) {
    FrameWorld world;
    world.App.RunFrame();
    RectTransform& rect = RectTransform::Create("Bump", world.MainMenu->RootPanel());
    rect.SetSizeDelta({300, 300});
    rect.Owner().AddComponent<UIImage>();
    Animator& animator = rect.Owner().AddComponent<Animator>();
    // The clip is a function that builds a new tween for the object it is given, here a punch of
    // 0.2 s.
    animator.AddClip("Pressed", [](GameObject& object) {
        return Sequence::Create().Append(
            object.GetRectTransform()->DOPunchScale({0.1f, 0.1f, 0}, 0.2f));
    });
    AnimatedButton& button = rect.Owner().AddComponent<AnimatedButton>();
    int clicks = 0;
    button.OnClick += [&] { ++clicks; };
    world.App.RunFrame();
    // Only the press is sent, because the trigger and the delayed action both start from it and do
    // not wait for the release.
    InputEvents::Current().Push({PointerPhase::Down, 0, false, 540.0f, 960.0f});
    world.App.RunFrame();
    EXPECT_EQ(animator.TriggerCount("Pressed"), 1);
    EXPECT_EQ(clicks, 0);
    // The action has to arrive within 0.15 s of this wait, before the 0.2 s punch is over.
    world.App.RunFor(0.15);
    EXPECT_EQ(clicks, 1);
    InputEvents::Current().Push({PointerPhase::Up, 0, false, 540.0f, 960.0f});
    // The flag is cleared before another frame runs, so both the queued release and the whole next
    // tap meet a button that must neither play nor act.
    button.Interactable = false;
    world.App.TapAt({540.0f, 960.0f});
    world.App.RunFor(0.3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(animator.TriggerCount("Pressed"), 1);
}

class PinchTest : public ::testing::Test {
protected:
    // The 2000 by 2000 content is larger than the view, which is stretched over the canvas. The
    // view also carries a UIImage beside the scroll component, as the graphic that pointers can
    // hit.
    void SetUp() override {
        app.CreateScene();
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        RectTransform& viewRect = RectTransform::Create("View", canvas);
        viewRect.Stretch();
        viewRect.Owner().AddComponent<UIImage>();
        RectTransform& content = RectTransform::Create("Content", viewRect);
        content.SetSizeDelta({2000, 2000});
        view = &viewRect.Owner().AddComponent<PinchableScrollView>();
        view->SetContent(&content);
        // Unrestricted movement keeps the view from pulling the content back to its edges, so a
        // change of position can be put down to the drag alone.
        view->Movement = ScrollRect::MovementType::Unrestricted;
        app.RunFrame();
    }
    // Fingers 0 and 1 on a horizontal line through the centre, `gap` apart.
    void Fingers(PointerPhase phase, float gap, bool second = true) {
        // A gap of 200 puts the fingers at x = 440 and x = 640. The events are only queued here;
        // the caller runs the frame.
        InputEvents::Current().Push({phase, 0, false, 540.0f - gap / 2, 960.0f});
        if (second) InputEvents::Current().Push({phase, 1, false, 540.0f + gap / 2, 960.0f});
    }
    RectTransform& Content() { return *view->Content(); }
    TestApp app;
    PinchableScrollView* view = nullptr;
};

TEST_F(PinchTest, SpreadingTheFingersZoomsWithinTheRange) {
    Fingers(PointerPhase::Down, 200);
    app.RunFrame();
    Fingers(PointerPhase::Move, 400);
    app.RunFrame();
    // Doubling the gap from 200 to 400 gives a zoom of 2, which is also the upper limit: at 600 it
    // stays there. At 100, half the first gap, it stops at the lower limit of 1.
    EXPECT_NEAR(view->CurrentZoom, 2.0f, 1e-3f);
    Fingers(PointerPhase::Move, 600);
    app.RunFrame();
    EXPECT_NEAR(view->CurrentZoom, 2.0f, 1e-3f);
    Fingers(PointerPhase::Move, 100);
    app.RunFrame();
    EXPECT_NEAR(view->CurrentZoom, 1.0f, 1e-3f);
    // CurrentZoom is the target and changes in the frame of the move, while the scale eases
    // towards it. Hence a full second of frames and a looser tolerance.
    Fingers(PointerPhase::Move, 400);
    app.RunFor(1.0);
    // The content follows the target zoom smoothly.
    EXPECT_NEAR(Content().LocalScale().x, view->CurrentZoom, 0.01f);
}

TEST_F(PinchTest, NoPanningWhilePinchingNorUntilEveryFingerIsUp) {
    Vector2 start = Content().AnchoredPosition();
    Fingers(PointerPhase::Down, 200);
    app.RunFrame();
    // Both fingers climb 40 units a frame in step, from 960 to 760, so the gap stays at 200 and
    // only panning could move the content.
    for (int i = 1; i <= 5; ++i) {
        InputEvents::Current().Push({PointerPhase::Move, 0, false, 440.0f, 960.0f - 40.0f * i});
        InputEvents::Current().Push({PointerPhase::Move, 1, false, 640.0f, 960.0f - 40.0f * i});
        app.RunFrame();
    }
    EXPECT_EQ(Content().AnchoredPosition(), start);
    // One finger lifted: the other still cannot pan.
    InputEvents::Current().Push({PointerPhase::Up, 1, false, 640.0f, 760.0f});
    app.RunFrame();
    // The remaining finger goes on from 760 to 560, a distance that would pan if it were allowed
    // to take over the drag.
    for (int i = 1; i <= 5; ++i) {
        InputEvents::Current().Push({PointerPhase::Move, 0, false, 440.0f, 760.0f - 40.0f * i});
        app.RunFrame();
    }
    EXPECT_EQ(Content().AnchoredPosition(), start);
    InputEvents::Current().Push({PointerPhase::Up, 0, false, 440.0f, 560.0f});
    app.RunFrame();
    // All up: a fresh drag pans again.
    app.DragAt({540.0f, 960.0f}, {0.0f, 200.0f}, 5);
    // The limit is half of the 200 units dragged: the test asks for a clear pan, not for an exact
    // distance.
    EXPECT_GT(Content().AnchoredPosition().y, start.y + 100.0f);
}

TEST_F(PinchTest, ReleasedDragIsReported) {
    int released = 0;
    view->OnReleasedDrag = [&] { ++released; };
    // The callback comes once for the whole drag, not once per movement.
    app.DragAt({540.0f, 960.0f}, {0.0f, 200.0f}, 5);
    EXPECT_EQ(released, 1);
}

TEST(UIBackgroundTest, PictureCoversTheCanvasKeepingItsAspect) {
    TestApp app;
    app.CreateScene();
    RectTransform& canvas = RectTransform::Create("Canvas");
    canvas.Owner().AddComponent<Canvas>();
    CanvasScaler& scaler = canvas.Owner().AddComponent<CanvasScaler>();
    RectTransform& imageRect = RectTransform::Create("Backdrop", canvas);
    UIImage& image = imageRect.Owner().AddComponent<UIImage>();
    UIBackground& background = imageRect.Owner().AddComponent<UIBackground>();
    // The picture is sized from the image and the scaler, so both are linked before ShowPicture is
    // called.
    background.Image.Reset(&image);
    background.Scaler.Reset(&scaler);
    auto picture = std::make_shared<Sprite>();
    picture->Size = {400, 300};  // 4:3, wider than the 9:16 screen
    background.ShowPicture(picture);
    // The height decides: the 1920 of the canvas plus 4 makes 1924, and the 4:3 picture is then
    // about 2565 wide.
    EXPECT_FLOAT_EQ(imageRect.SizeDelta().y, 1924.0f);
    EXPECT_FLOAT_EQ(imageRect.SizeDelta().x, 1924.0f * 4.0f / 3.0f);
    auto tall = std::make_shared<Sprite>();
    tall->Size = {300, 900};  // narrower than the screen: the width decides
    background.ShowPicture(tall);
    // This comes to 1080 + 4 = 1084, and a picture three times as high as it is wide becomes 3252
    // high.
    float width = 1920.0f * 1080.0f / 1920.0f + 4.0f;
    EXPECT_FLOAT_EQ(imageRect.SizeDelta().x, width);
    EXPECT_FLOAT_EQ(imageRect.SizeDelta().y, width * 3.0f);
    EXPECT_EQ(image.GetSprite(), tall);
}

TEST(SharedUtilitiesTest, OneCoordinateSettersKeepTheOther) {
    TestApp app;
    app.CreateScene();
    RectTransform& rect = RectTransform::Create("Rect");
    rect.SetAnchoredPosition({10, 20});
    rect.SetAnchors({0.1f, 0.2f}, {0.3f, 0.4f});
    // Every coordinate starts with a value of its own, so a setter that disturbed its neighbour
    // would show: AnchorMin goes from (0.1, 0.2) to (0, 0.2).
    TransformExtensions::SetAnchoredPositionX(rect, 5);
    TransformExtensions::SetAnchoredPositionY(rect, 7);
    TransformExtensions::SetAnchorMinX(rect, 0.0f);
    TransformExtensions::SetAnchorMaxX(rect, 1.0f);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{5, 7}));
    EXPECT_EQ(rect.AnchorMin(), (Vector2{0.0f, 0.2f}));
    EXPECT_EQ(rect.AnchorMax(), (Vector2{1.0f, 0.4f}));
    UIImage& image = rect.Owner().AddComponent<UIImage>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    UIImageExtensions::SetAlpha(image, 0.25f);
    EXPECT_EQ(image.GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    GradientInfo blue = UIConstants::BlueGradient();
    EXPECT_EQ(blue.StartColor, (Color{0.26f, 0.52f, 0.92f, 1.0f}));
    EXPECT_EQ(blue.EndColor, (Color{0.33f, 0.33f, 0.6f, 1.0f}));
}

}  // namespace
}  // namespace pw
