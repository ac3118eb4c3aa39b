/*
 * Drives the rating popup the way a player does: it taps stars, submit and close by their path in
 * the hierarchy, lets app time run, then reads the popup's own fields and the RateInfo kept by
 * RateController. SetUp opens the popup in a new DialogsWorld, so a test begins with it already on
 * screen. Checks on a finished height or a closed popup come after a RunFor long enough for the
 * animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs_test_world.h"
#include "menus/rate_popup.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace pw {
namespace {

using testing::DialogsWorld;

class RatePopupTest : public ::testing::Test {
protected:
    void SetUp() override { world.Open(PopupNames::Rate); }

    // Ratings count from 1, like the object names: TapStar(3) taps Content/Stars/Star3. The result
    // says whether the tap landed, so callers assert on it before checking its effects.
    bool TapStar(int rating) {
        return world.App->Tap(
            DialogsWorld::Path("RatePopup", "Content/Stars/Star" + std::to_string(rating)));
    }
    bool TapSubmit() { return world.App->Tap(DialogsWorld::Path("RatePopup", "Content/Submit")); }
    float ContentHeight() { return popup().ContentPanel->SizeDelta().y; }
    int FilledStars() {
        int filled = 0;
        // A star counts as filled only on an exact colour match, and one showing neither colour
        // fails the test instead of passing as empty.
        for (const WeakRef<UIImage>& star : popup().Stars) {
            if (star->GetColor() == popup().FilledStarColor) {
                ++filled;
            } else {
                EXPECT_EQ(star->GetColor(), popup().EmptyStarColor);
            }
        }
        return filled;
    }
    RatePopup& popup() { return world.Popup<RatePopup>(); }
    const RateInfo& Info() { return RateController::Instance()->RateInfo(); }

    DialogsWorld world;
};

TEST_F(RatePopupTest, OpensCollapsedWithEmptyStarsAndNoSubmitButton) {
    EXPECT_EQ(popup().Stars.size(), 5u);
    EXPECT_EQ(FilledStars(), 0);
    EXPECT_FLOAT_EQ(ContentHeight(), popup().ContentCollapsedHeight);
    EXPECT_FALSE(popup().SubmitButtonCg->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(popup().SubmitButtonCg->Alpha, 0.0f);
}

TEST_F(RatePopupTest, ARatingFillsTheStarsAndGrowsThePanelToTheSubmitButton) {
    int taps = world.SoundsPlayed("CommonTap");
    ASSERT_TRUE(TapStar(3));
    EXPECT_EQ(world.SoundsPlayed("CommonTap"), taps + 1);
    EXPECT_EQ(FilledStars(), 3);
    EXPECT_EQ(popup().Rating(), 3);
    EXPECT_TRUE(popup().SubmitButtonCg->Owner().ActiveSelf());
    // 0.12 s falls inside the growth, so the height must lie strictly between its two ends. The
    // next 0.25 s makes 0.37 s in all, by which time both height and alpha have arrived.
    world.App->RunFor(0.12);
    EXPECT_GT(ContentHeight(), popup().ContentCollapsedHeight);
    EXPECT_LT(ContentHeight(), popup().ContentExpandedHeight);
    world.App->RunFor(0.25);
    EXPECT_FLOAT_EQ(ContentHeight(), popup().ContentExpandedHeight);
    EXPECT_FLOAT_EQ(popup().SubmitButtonCg->Alpha, 1.0f);

    // A change of mind refills from the first star.
    ASSERT_TRUE(TapStar(1));
    EXPECT_EQ(FilledStars(), 1);
    EXPECT_EQ(popup().Rating(), 1);
}

struct SubmitCase {
    int Rating;
    bool OpensStore;
};

class RateSubmitTest : public RatePopupTest, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(RateSubmitTest, SubmittingAnswersThePromptOnceAndSendsHighRatingsToTheStore) {
    ASSERT_TRUE(TapStar(GetParam().Rating));
    world.App->RunFor(0.4);
    ASSERT_TRUE(TapSubmit());
    // A second tap while it shrinks is not a second answer.
    world.App->TapAt(
        world.App->ScreenRectOf(DialogsWorld::Path("RatePopup", "Content/Submit"))->Center());
    world.App->RunFor(0.5);
    EXPECT_FALSE(popup().IsShowing);
    EXPECT_EQ(Info().AskedTimes, 1);
    EXPECT_EQ(Info().Completed, GetParam().OpensStore);
    EXPECT_EQ(Info().LastAskedAtSession, 1);
    // The list stays empty for a low rating, so one comparison checks the address, that it opened
    // just once, and that a low rating opened nothing.
    std::vector<std::string> expected;
    if (GetParam().OpensStore) expected.push_back(world.Game->GameSettings().AndroidAppUrl);
    EXPECT_EQ(world.Browser.OpenedUrls(), expected);
}

// 3 and 4 sit on either side of the border: both are answers, but only 4 goes to the store and
// sets Completed.
INSTANTIATE_TEST_SUITE_P(Ratings, RateSubmitTest,
                         ::testing::Values(SubmitCase{1, false}, SubmitCase{3, false},
                                           SubmitCase{4, true}, SubmitCase{5, true}));

TEST_F(RatePopupTest, ClosingCountsAsAnAttemptWithoutARating) {
    // Five stars would open the store if submitted, so the empty browser list below shows that
    // closing drops a chosen rating.
    ASSERT_TRUE(TapStar(5));
    world.App->RunFor(0.4);
    ASSERT_TRUE(world.App->Tap(DialogsWorld::Path("RatePopup", "Content/Close")));
    world.App->RunFor(0.5);
    EXPECT_FALSE(popup().IsShowing);
    EXPECT_EQ(Info().AskedTimes, 1);
    EXPECT_FALSE(Info().Completed);
    EXPECT_TRUE(world.Browser.OpenedUrls().empty());
    ASSERT_FALSE(world.Analytics.Designs.empty());
    EXPECT_EQ(world.Analytics.Designs.back().EventId, "notrated:en");
}

TEST_F(RatePopupTest, TheBackKeyDoesNotSkipThePrompt) {
    world.App->PressBack();
    world.App->RunFor(0.5);
    EXPECT_TRUE(popup().IsShowing);
    EXPECT_EQ(Info().AskedTimes, 0);
}

TEST_F(RatePopupTest, OpeningAgainStartsCollapsedAndEmpty) {
    ASSERT_TRUE(TapStar(4));
    world.App->RunFor(0.4);
    ASSERT_TRUE(world.App->Tap(DialogsWorld::Path("RatePopup", "Content/Close")));
    world.App->RunFor(0.5);
    // This is the same world, so anything left from the first showing, such as four filled stars
    // or the expanded height, would appear here.
    world.Open(PopupNames::Rate);
    EXPECT_EQ(FilledStars(), 0);
    EXPECT_FALSE(popup().Rating().has_value());
    EXPECT_FLOAT_EQ(ContentHeight(), popup().ContentCollapsedHeight);
    EXPECT_FALSE(popup().SubmitButtonCg->Owner().ActiveSelf());
}

}  // namespace
}  // namespace pw
