/*
 * Tests how the screen controller switches between screens and what this does to their opacity,
 * position and touch handling. Show hides the old screen and shows the new one, each with or
 * without animation. While an animated part runs the controller is busy and drops further
 * requests, so the tests either run enough frames between calls or do without animations. The
 * first frame opens the home screen, so what has to affect that opening is set up before it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "frame/frame_test_world.h"
#include "frame/screen_controller.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/screen_metrics.h"
#include "support/log_capture.h"

namespace pw {
namespace {

using testing::FrameWorld;

// One record for each change event; Previous is empty when no screen was open before.
struct Change {
    std::optional<ScreenNames> Previous;
    ScreenNames Next;
};

class ScreenControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Subscribed before any frame runs, so that the opening of the home screen is recorded
        // too.
        world.Screens->OnScreenChanged +=
            [this](std::optional<ScreenNames> previous, ScreenNames next) {
                changes.push_back({previous, next});
            };
    }
    float Alpha(Screen& screen) { return screen.Group().Alpha; }
    FrameWorld world;
    std::vector<Change> changes;
};

TEST_F(ScreenControllerTest, StartShowsTheHomeScreenAtOnceAndHidesTheRest) {
    world.App.RunFrame();
    ASSERT_EQ(world.Screens->CurrentScreenId(), ScreenNames::MainMenu);
    EXPECT_FALSE(world.Screens->IsBusy());
    EXPECT_EQ(Alpha(*world.MainMenu), 1.0f);
    EXPECT_EQ(Alpha(*world.Shop), 0.0f);
    EXPECT_FALSE(world.Shop->Group().BlocksRaycasts);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].Previous.has_value());
    EXPECT_EQ(changes[0].Next, ScreenNames::MainMenu);
}

TEST_F(ScreenControllerTest, AFadeKeepsTheControllerBusyAndDropsRequestsUntilItEnds) {
    world.App.RunFrame();
    world.Screens->Show(ScreenNames::Shop);
    EXPECT_TRUE(world.Screens->IsBusy());
    // The hiding screen stops taking touches at the start of its animation.
    EXPECT_FALSE(world.MainMenu->Group().BlocksRaycasts);
    EXPECT_TRUE(world.Shop->Group().BlocksRaycasts);
    // The new screen already takes touches although its fade has only begun and it cannot be seen
    // yet.
    EXPECT_EQ(Alpha(*world.Shop), 0.0f);
    world.Screens->Show(ScreenNames::Game);  // lost, not queued
    // Half opacity after 0.15 s fits a fade of 0.3 s, and the 0.2 s run further down goes past its
    // end. The tolerance of 0.05 allows for the frame steps.
    world.App.RunFor(0.15);
    EXPECT_NEAR(Alpha(*world.Shop), 0.5f, 0.05f);
    EXPECT_TRUE(world.Screens->IsBusy());
    world.App.RunFor(0.2);
    EXPECT_FALSE(world.Screens->IsBusy());
    // Shop and not Game is current, and the two changes counted below are the start and this one,
    // so the request made during the fade left no trace.
    EXPECT_EQ(world.Screens->CurrentScreenId(), ScreenNames::Shop);
    EXPECT_EQ(world.Screens->PreviousScreenId(), ScreenNames::MainMenu);
    EXPECT_EQ(Alpha(*world.Shop), 1.0f);
    EXPECT_EQ(Alpha(*world.MainMenu), 0.0f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].Previous, ScreenNames::MainMenu);
    // Showing the current screen changes nothing at all.
    world.Screens->Show(ScreenNames::Shop);
    EXPECT_FALSE(world.Screens->IsBusy());
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(world.Screens->PreviousScreenId(), ScreenNames::MainMenu);
}

TEST_F(ScreenControllerTest, WithAnimationsOffNoTransitionMakesTheControllerBusy) {
    world.App.RunFrame();
    for (Screen* screen : world.Screens->Screens())
        screen->SetAnimationsOn(false);
    world.Screens->Show(ScreenNames::Shop);
    EXPECT_FALSE(world.Screens->IsBusy());
    EXPECT_EQ(Alpha(*world.Shop), 1.0f);
    // Follows the first Show without a frame in between, so it would be dropped if the controller
    // had become busy.
    world.Screens->Show(ScreenNames::Game);
    EXPECT_EQ(world.Screens->CurrentScreenId(), ScreenNames::Game);
}

TEST_F(ScreenControllerTest, UnanimatedHalvesAreInstantButAnimatedOnesStillMakeItBusy) {
    world.App.RunFrame();
    // The last flag decides whether the new screen's showing is animated: false here, true in the
    // next call.
    world.Screens->Show(ScreenNames::Shop, false, false, false);
    EXPECT_FALSE(world.Screens->IsBusy());
    // Hiding instantly leaves the flag to the animated showing half.
    world.Screens->Show(ScreenNames::Game, false, false, true);
    EXPECT_TRUE(world.Screens->IsBusy());
    EXPECT_EQ(Alpha(*world.Shop), 0.0f);
}

// Gives every screen a swipe of 0.4 s for both showing and hiding. Running 0.5 s therefore
// completes a transition, and 0.1 or 0.2 s stops in the middle of one.
void UseSwipes(FrameWorld& world) {
    for (Screen* screen : world.Screens->Screens()) {
        screen->ShowTransition = {true, ScreenTransitionAnimationType::Swipe, 0.4f, nullptr};
        screen->HideTransition = {true, ScreenTransitionAnimationType::Swipe, 0.4f, nullptr};
    }
}

TEST_F(ScreenControllerTest, GoBackWithoutAPreviousScreenSwipesForwardToHome) {
    UseSwipes(world);
    // Game is home only for the first frame. Changing the home screen afterwards leaves an open
    // screen that is not home and has no previous one, so GoBack has to fall back to the new home.
    world.Screens->HomeScreenId = ScreenNames::Game;
    world.App.RunFrame();
    ASSERT_EQ(world.Screens->CurrentScreenId(), ScreenNames::Game);
    world.Screens->HomeScreenId = ScreenNames::MainMenu;
    world.Screens->GoBack();
    world.App.RunFor(0.1);
    // Forward: the new screen comes in from the right, the old leaves to the left.
    EXPECT_GT(world.MainMenu->RootPanel().AnchoredPosition().x, 0.0f);
    EXPECT_LT(world.Game->RootPanel().AnchoredPosition().x, 0.0f);
    world.App.RunFor(0.4);
    EXPECT_EQ(world.Screens->CurrentScreenId(), ScreenNames::MainMenu);
    EXPECT_EQ(world.MainMenu->RootPanel().AnchoredPosition().x, 0.0f);
    EXPECT_EQ(Alpha(*world.Game), 0.0f);
}

TEST_F(ScreenControllerTest, BackFromAShopOpenedOnTheGameSwipesBackToTheGame) {
    UseSwipes(world);
    world.App.RunFrame();
    // Read after the first frame; a panel that was swiped out comes to rest exactly this far to
    // the side.
    float width = world.Game->RootPanel().GetRect().width;
    world.Screens->Show(ScreenNames::Game);
    world.App.RunFor(0.5);
    world.Screens->Show(ScreenNames::Shop);
    world.App.RunFor(0.5);
    world.Screens->GoBack();
    world.App.RunFor(0.2);
    // Back: the game comes in from the left, the shop leaves to the right.
    EXPECT_LT(world.Game->RootPanel().AnchoredPosition().x, 0.0f);
    EXPECT_GT(world.Shop->RootPanel().AnchoredPosition().x, 0.0f);
    world.App.RunFor(0.3);
    EXPECT_EQ(world.Screens->CurrentScreenId(), ScreenNames::Game);
    // Going back counts as a normal change, so the screen just left becomes the previous one.
    EXPECT_EQ(world.Screens->PreviousScreenId(), ScreenNames::Shop);
    EXPECT_NEAR(world.Shop->RootPanel().AnchoredPosition().x, width, 0.01f);
    EXPECT_EQ(world.Game->RootPanel().AnchoredPosition().x, 0.0f);
}

TEST_F(ScreenControllerTest, AScreenShownWithoutASwipeComesBackIntoPlace) {
    UseSwipes(world);
    world.App.RunFrame();
    world.Screens->Show(ScreenNames::Shop);
    world.App.RunFor(0.5);
    // The main menu was swiped aside; an instant return must not leave it there.
    world.Screens->Show(ScreenNames::MainMenu, false, false, false);
    // No frame has run since Show, so the call itself must have put the panel back at 0.
    EXPECT_EQ(world.MainMenu->RootPanel().AnchoredPosition().x, 0.0f);
    EXPECT_EQ(Alpha(*world.MainMenu), 1.0f);
}

TEST_F(ScreenControllerTest, UnknownScreenLogsBothErrorsAndChangesNothing) {
    LogCapture log;
    world.App.RunFrame();
    // This world has no such screen. Two parts each log an error, in a fixed order, and the menu
    // stays current.
    world.Screens->Show(ScreenNames::LevelCompleted);
    EXPECT_EQ(world.Screens->CurrentScreenId(), ScreenNames::MainMenu);
    std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "[ScreenTransitionController] No Screen exists with the id LevelCompleted");
    EXPECT_EQ(errors[1],
              "[ScreenController] Could not find screen with the given screenId: LevelCompleted");
}

TEST_F(ScreenControllerTest, BannerScreensKeepTheirContentOneBannerAboveTheSafeArea) {
    // The safe area runs from y = 60 to 60 + 1800 = 1860. A banner of 150 raises the lower edge of
    // the content to 210 and leaves the upper edge alone.
    ScreenMetrics::SetSafeArea(Rect{0.0f, 60.0f, 1080.0f, 1800.0f});
    world.Shop->HasBannerOnIt = true;
    world.Shop->BannerHeight = 150.0f;
    world.App.RunFrame();
    Rect content = world.Shop->RootPanel().WorldRect();
    EXPECT_NEAR(content.YMin(), 60.0f + 150.0f, 1e-3f);
    EXPECT_NEAR(content.YMax(), 1860.0f, 1e-3f);
    // A screen without a banner starts right at the lower edge of the safe area.
    Rect plain = world.Game->RootPanel().WorldRect();
    EXPECT_NEAR(plain.YMin(), 60.0f, 1e-3f);
}

TEST_F(ScreenControllerTest, BackKeyGoesToTheCurrentScreenUnlessBusyOrAPopupIsOpen) {
    world.App.RunFrame();
    world.App.PressBack();
    EXPECT_EQ(world.MainMenu->BackPresses, 1);
    world.Screens->Show(ScreenNames::Shop);
    world.App.PressBack();  // during the fade
    EXPECT_EQ(world.Shop->BackPresses, 0);
    world.App.RunFor(0.4);
    world.Popups->Show(PopupNames::Settings);  // cannot be closed by the back key
    world.App.RunFor(0.5);
    world.App.PressBack();
    // Still 0, so the press made during the fade was dropped and not kept for later, and the one
    // made now stopped at the popup.
    EXPECT_EQ(world.Shop->BackPresses, 0);
    EXPECT_TRUE(world.Settings->IsShowing);
}

TEST_F(ScreenControllerTest, BlockedScreenLetsTouchesThroughUntilShownAgain) {
    world.App.RunFrame();
    world.Screens->BlockCurrentScreen();
    EXPECT_FALSE(world.MainMenu->Group().BlocksRaycasts);
    // A null screen must be accepted without effect.
    world.Screens->SetBlockOnScreen(nullptr, true);  // ignored
    world.Screens->Show(ScreenNames::Shop, false, false, false);
    // Shop is blocked, left and then shown again; the last Show has to lift the block, or the
    // screen would stay dead to touches.
    world.Screens->BlockCurrentScreen();
    world.Screens->Show(ScreenNames::MainMenu, false, false, false);
    world.Screens->Show(ScreenNames::Shop, false, false, false);
    EXPECT_TRUE(world.Shop->Group().BlocksRaycasts);
}

TEST_F(ScreenControllerTest, GetScreenFindsByClassAndById) {
    world.App.RunFrame();
    EXPECT_EQ(world.Screens->GetScreenById(ScreenNames::Game), world.Game);
    EXPECT_EQ(world.Screens->GetScreen<testing::TestScreen>(), world.MainMenu);
}

}  // namespace
}  // namespace pw
