/*
 * Tests how popups open, replace one another and close, with one backdrop shared between them.
 * Sounds, closings, openings and callbacks are written to Journal, and the tests read their order
 * from it. An animated close leaves the popup counted as showing until the animation ends, while
 * an instant one is complete when the call returns. Either way the callback given by the opener
 * runs once for that opening. The back key is offered to an open popup and is kept from the screen
 * below even if the popup refuses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame_test_world.h"
#include "frame/popup_controller.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "support/log_capture.h"

namespace pw {
namespace {

using testing::FrameWorld;
using testing::Journal;
using Lines = std::vector<std::string>;

class PopupControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.App.RunFrame();
        // Drops the lines written while the world started, so that each test reads only what it
        // caused itself.
        Journal().clear();
    }
    // The opening animation scales the container from 0 to 1, so this value tells how far a popup
    // has opened.
    float ContainerScale(testing::TestPopup& popup) { return popup.UIContainer->LocalScale().x; }
    FrameWorld world;
};

TEST_F(PopupControllerTest, ShowingASecondPopupClosesTheFirstAtOnceBeforeOpening) {
    world.Popups->Show(PopupNames::Message, std::nullopt, FrameWorld::Recorder("Message"));
    world.App.RunFor(0.5);
    Journal().clear();
    world.Popups->Show(PopupNames::Settings, PopupData{42}, FrameWorld::Recorder("Settings"));
    // No frame runs between Show and this check, so the first popup must have closed without its
    // animation. Its closing is complete, callback included, before the second one reports that it
    // is showing.
    EXPECT_EQ(Journal(), (Lines{"sound:PopupOpen", "sound:PopupClose", "closed:Message",
                                "callback:Message", "showing:Settings"}));
    EXPECT_EQ(world.Popups->CurrentPopup(), world.Settings);
    EXPECT_FALSE(world.Message->Owner().ActiveSelf());
    // The shared backdrop went down with the first and came up with the second.
    EXPECT_TRUE(world.Backdrop->Owner().ActiveSelf());
    // The data given to Show arrives as a list of std::any values, so the reader has to name the
    // exact type, int for 42.
    ASSERT_TRUE(world.Settings->LastInData.has_value());
    EXPECT_EQ(std::any_cast<int>(world.Settings->LastInData->at(0)), 42);
}

TEST_F(PopupControllerTest, ShowingTheOpenPopupAgainDoesNothing) {
    world.Popups->Show(PopupNames::Message, std::nullopt, FrameWorld::Recorder("first"));
    Journal().clear();
    world.Popups->Show(PopupNames::Message, std::nullopt, FrameWorld::Recorder("second"));
    EXPECT_TRUE(Journal().empty());
    world.App.RunFor(0.5);
    // Closed without animation, so the callback has already run when the next line reads the
    // journal.
    world.Popups->HideCurrentPopup(false);
    // The first opener's callback is still the one that runs.
    EXPECT_EQ(Journal().back(), "callback:first");
}

TEST_F(PopupControllerTest, OpensWithTheGroupAnimationAndClosesAfterItsOwn) {
    world.Popups->Show(PopupNames::Message);
    // Before any frame has run, the popup is at the start of its animation: scale 0 and a fully
    // clear backdrop.
    EXPECT_EQ(ContainerScale(*world.Message), 0.0f);
    EXPECT_EQ(world.Backdrop->GetColor().a, 0.0f);
    EXPECT_TRUE(Tween::IsTweening(PopupController::PopupAnimationId));
    // The exact 1.0 below needs the opening animation to be over, not just close to its end, after
    // 0.36 s.
    world.App.RunFor(0.36);
    EXPECT_EQ(ContainerScale(*world.Message), 1.0f);
    EXPECT_NEAR(world.Backdrop->GetColor().a, world.Message->BackgroundAlpha, 1e-4f);
    world.Message->Hide();
    // Still showing while the close animation runs: screens ignore the back key.
    world.App.RunFor(0.2);
    EXPECT_TRUE(world.Popups->IsShowingPopups());
    EXPECT_TRUE(world.Message->IsShowing);
    // The close animation is still running at 0.2 s and is over by 0.4 s; only then do the current
    // popup and the backdrop go.
    world.App.RunFor(0.2);
    EXPECT_FALSE(world.Popups->IsShowingPopups());
    EXPECT_EQ(world.Popups->CurrentPopup(), nullptr);
    EXPECT_FALSE(world.Backdrop->Owner().ActiveSelf());
}

TEST_F(PopupControllerTest, WithAnimationsOffPopupsOpenFullSizeAndCloseAtOnce) {
    world.Popups->SetAnimationsOn(false);
    world.Popups->Show(PopupNames::Message);
    EXPECT_EQ(ContainerScale(*world.Message), 1.0f);
    world.Popups->Hide(PopupNames::Message);
    EXPECT_FALSE(world.Popups->IsShowingPopups());
    EXPECT_FALSE(world.Message->Owner().ActiveSelf());
}

TEST_F(PopupControllerTest, EveryOpeningCallsItsOpenerBackOnce) {
    // Closing again while the close animation runs finishes that animation:
    // one close, one callback.
    world.Popups->Show(PopupNames::Message, PopupData{}, FrameWorld::Recorder("Message"));
    world.App.RunFor(0.5);
    world.Message->Hide();
    world.App.RunFor(0.1);
    // Comes 0.1 s into the close animation. The close must be finished by this call and not be run
    // a second time when the animation would have ended.
    world.Popups->Hide(PopupNames::Message, false);
    world.App.RunFor(0.5);
    // Opening another popup during a close animation likewise.
    world.Popups->Show(PopupNames::Settings, std::nullopt, FrameWorld::Recorder("Settings"));
    world.App.RunFor(0.5);
    world.Settings->Hide();
    world.App.RunFor(0.1);
    // Opened without a recorder and left open, so it adds neither a callback nor a close to the
    // totals.
    world.Popups->Show(PopupNames::Message);
    world.App.RunFor(0.5);
    int closes = 0, callbacks = 0, closeSounds = 0;
    for (const std::string& line : Journal()) {
        // rfind with position 0 can only match at the start of the line, which makes it a prefix
        // test.
        closes += line.rfind("closed:", 0) == 0 ? 1 : 0;
        callbacks += line.rfind("callback:", 0) == 0 ? 1 : 0;
        closeSounds += line == "sound:PopupClose" ? 1 : 0;
    }
    // One close for Message and one for Settings; counting an interrupted close twice would give 3
    // or more.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(closeSounds, 2);
    EXPECT_EQ(world.Popups->CurrentPopup(), world.Message);
}

TEST_F(PopupControllerTest, CloseStepsHandTheOutDataToTheCallback) {
    world.Popups->Show(PopupNames::Message, std::nullopt, FrameWorld::Recorder("Message"));
    world.Popups->Hide(PopupNames::Message, false, true, PopupData{1, 2, 3});
    // The suffix 3 comes from the out data; a callback without data is recorded as plain
    // "callback:Message".
    EXPECT_EQ(Journal().back(), "callback:Message:3");
}

TEST_F(PopupControllerTest, BackdropTapsCountOnlyOnceThePopupIsFullyOpen) {
    world.Message->CloseOnBackdrop = true;
    world.Popups->Show(PopupNames::Message);
    // One frame in, the popup is still growing, so the tap that follows must be ignored.
    world.App.RunFrame();
    // Away from the content panel, on the backdrop.
    world.App.TapAt({540.0f, 200.0f});
    EXPECT_TRUE(world.Message->IsShowing);
    world.App.RunFor(0.4);
    world.App.TapAt({540.0f, 200.0f});
    world.App.RunFor(0.4);
    EXPECT_FALSE(world.Message->IsShowing);
    // A tap on the content panel is not a backdrop tap.
    world.Popups->Show(PopupNames::Message);
    world.App.RunFor(0.4);
    world.App.TapAt({540.0f, 960.0f});
    EXPECT_TRUE(world.Message->IsShowing);
}

TEST_F(PopupControllerTest, UndefinedPopupWarnsAndLeavesTheOpenOneAlone) {
    LogCapture log;
    world.Popups->Show(PopupNames::Message);
    world.Popups->Show(PopupNames::Rate, std::nullopt, FrameWorld::Recorder("Rate"));
    EXPECT_TRUE(log.HasWarning("Popup with id Rate is not defined!"));
    EXPECT_EQ(world.Popups->CurrentPopup(), world.Message);
    // The failed Show neither closed Message nor ran the callback for Rate, since either would
    // have added a later line.
    EXPECT_EQ(Journal().back(), "showing:Message");
}

TEST_F(PopupControllerTest, BackKeyClosesPopupsThatAllowItAndNeverReachesTheScreen) {
    world.Message->CanBeHiddenByBackButton = true;
    world.Popups->SetAnimationsOn(false);
    world.Popups->Show(PopupNames::Message);
    world.App.PressBack();
    EXPECT_FALSE(world.Message->IsShowing);
    // Closed at once, yet the same press does not also take the screen back.
    EXPECT_EQ(world.MainMenu->BackPresses, 0);
    // Settings does not allow closing by the back key, yet it still uses up the press, so the
    // menu's count stays at 0.
    world.Popups->Show(PopupNames::Settings);
    world.App.PressBack();
    EXPECT_TRUE(world.Settings->IsShowing);
    EXPECT_EQ(world.MainMenu->BackPresses, 0);
    // With no popup left, the next press goes through to the screen.
    world.Popups->HideCurrentPopup();
    world.App.PressBack();
    EXPECT_EQ(world.MainMenu->BackPresses, 1);
}

TEST_F(PopupControllerTest, PopupsStartHiddenAndAreFoundByIdOrClass) {
    EXPECT_FALSE(world.Message->Owner().ActiveSelf());
    EXPECT_FALSE(world.Backdrop->Owner().ActiveSelf());
    EXPECT_EQ(world.Popups->GetPopupById(PopupNames::Settings), world.Settings);
    EXPECT_EQ(world.Popups->GetPopup<testing::TestPopup>(), world.Message);
    EXPECT_EQ(world.Popups->GetPopupById(PopupNames::Rate), nullptr);
}

}  // namespace
}  // namespace pw
