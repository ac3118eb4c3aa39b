/*
 * Checks the fortune wheel from the arithmetic of its stopping angle up to a whole spin with its
 * payout and countdown. Tests set the prize weights in the game settings, open the popup, tap the
 * spin button and move the fake clock around the popup's own Duration to look just before and just
 * after the wheel stops. A finished spin passes through the wheel controller, which records the
 * time of collection, and ends in the reward popup. The remaining tests cover the pointer's swing,
 * the number of items shown and the reset on reopening.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dialogs_test_world.h"
#include "features/countdown.h"
#include "frame/ui_button.h"
#include "menus/collect_reward_popup.h"
#include "menus/fortune_wheel_item.h"
#include "menus/fortune_wheel_popup.h"
#include "platform/engine/clock.h"
#include "platform/engine/random.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pw {
namespace {

using testing::DialogsWorld;

// Built during static initialization, which works because the prefix inside Path is a compile-time
// constant.
const std::string SpinPath = DialogsWorld::Path("FortuneWheelPopup", "Spin");

// Only the prize at `index` can be drawn.
void OnlyPrize(GameController& game, std::size_t index) {
    // A weight of 1 against zeros makes the draw certain whatever the random seed. An index past
    // the last prize would leave all weights at 0, and then nothing can be drawn.
    EditSettings(game, [index](GameSettings& settings) {
        for (std::size_t i = 0; i < settings.FortuneWheelRewards.size(); ++i)
            settings.FortuneWheelRewards[i].Probability = i == index ? 1 : 0;
    });
}

// ---- The stop-angle rule --------------------------------------------------------

struct StopCase {
    int ItemCount;
    int Index;
    // Example with 8 items and index 2: a sector is 45 degrees and its middle lies at 112.5. The
    // largest shift is 80 percent of half a sector, 18 degrees, so the stops range from 94.5 to
    // 130.5.
    float Low;   // the stop with the largest shift against the turn
    float High;  // and with it
};

class StopAngleTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopAngleTest, StopsInsideTheDrawnSectorAtMostEightyPercentFromItsMiddle) {
    const StopCase& c = GetParam();
    float shift = FortuneWheelPopup::MaxShift(c.ItemCount, 0.8f);
    EXPECT_NEAR(FortuneWheelPopup::StopAngle(c.Index, c.ItemCount, -shift), c.Low, 1e-4f);
    EXPECT_NEAR(FortuneWheelPopup::StopAngle(c.Index, c.ItemCount, shift), c.High, 1e-4f);
    float sector = 360.0f / static_cast<float>(c.ItemCount);
    // Without a shift the wheel stops in the middle of the sector. For 6 items and index 3 that is
    // 60 * 3.5 = 210 degrees.
    EXPECT_NEAR(FortuneWheelPopup::StopAngle(c.Index, c.ItemCount, 0.0f),
                sector * (static_cast<float>(c.Index) + 0.5f), 1e-4f);
}

// Covers the first and last of eight sectors, another item count, and a single prize. With that
// one the sector is the full circle: the middle is 180 and the shift 144, giving 36 and 324.
INSTANTIATE_TEST_SUITE_P(Sectors, StopAngleTest,
                         ::testing::Values(StopCase{8, 2, 94.5f, 130.5f},
                                           StopCase{8, 0, 4.5f, 40.5f},
                                           StopCase{8, 7, 319.5f, 355.5f},
                                           StopCase{6, 3, 186.0f, 234.0f},
                                           StopCase{1, 0, 36.0f, 324.0f}));

TEST(FortuneWheelPopupTest, ASpinEndsInsideTheDrawnSectorPlusWholeTurns) {
    // The prize is fixed, so the seeds only vary where in the sector the wheel stops. Each seed
    // gets a new world, because a wheel that has paid is not available again at once.
    for (std::uint32_t seed : {1u, 7u, 42u, 99u, 2026u}) {
        Random::Seed(seed);
        DialogsWorld world;
        OnlyPrize(*world.Game, 2);
        world.Open(PopupNames::FortuneWheel);
        auto& popup = world.Popup<FortuneWheelPopup>();
        ASSERT_TRUE(world.App->Tap(SpinPath));
        ASSERT_TRUE(popup.TargetRotation().has_value());
        float target = *popup.TargetRotation();
        // The target includes the whole turns made first. Taking them off leaves an angle
        // comparable with the sector limits for 8 items and index 2.
        float turns = 360.0f * static_cast<float>(popup.RotationLoops);
        EXPECT_GE(target - turns, 94.5f) << "seed " << seed;
        EXPECT_LE(target - turns, 130.5f) << "seed " << seed;
        world.App->RunFor(popup.Duration - 0.05);
        // The prize is paid when the wheel has come to rest on the target.
        world.App->RunFor(0.1);
        EXPECT_NEAR(popup.RotationContainer->Rotation(), target, 1e-3f);
        // Compares addresses: the drawn reward must be the very element in the settings, not an
        // equal copy.
        EXPECT_EQ(world.Game->GameSettings().FortuneWheelRewards.data() + 2, popup.DrawnReward());
    }
}

// ---- A whole spin ---------------------------------------------------------------

TEST(FortuneWheelPopupTest, SpinsOncePaysThePrizeAndThenCountsDown) {
    DialogsWorld world;
    OnlyPrize(*world.Game, 4);  // 100 coins
    world.Open(PopupNames::FortuneWheel);
    auto& popup = world.Popup<FortuneWheelPopup>();
    auto* wheel = FortuneWheelController::Instance();
    ASSERT_EQ(wheel->GetAvailability(), Availability::Available);

    ASSERT_TRUE(world.App->Tap(SpinPath));
    EXPECT_EQ(world.SoundsPlayed("FortuneWheelSpin"), 1);
    EXPECT_FALSE(popup.SpinButton->Interactable());
    EXPECT_FALSE(popup.CanBeHiddenByBackButton) << "no closing half-way";
    // By now the button has faded out. The tap goes to its old place on the screen and the back
    // button is pressed too, and neither may start a second spin or close the popup.
    world.App->RunFor(0.6);
    EXPECT_FLOAT_EQ(popup.SpinButtonCg->Alpha, 0.0f);
    world.App->TapAt(world.App->ScreenRectOf(SpinPath)->Center());
    world.App->PressBack();
    world.App->RunFrame();
    EXPECT_EQ(world.SoundsPlayed("FortuneWheelSpin"), 1) << "one spin only";
    EXPECT_TRUE(popup.IsShowing);

    // With the 0.6 seconds already run, this stops about 0.2 seconds before the end of the spin.
    // The next 0.3 seconds carry it past the end.
    world.App->RunFor(popup.Duration - 0.8);
    EXPECT_FALSE(wheel->FortuneWheelInfo.LastCollectedAt.has_value()) << "not before it stops";
    world.App->RunFor(0.3);
    ASSERT_TRUE(wheel->FortuneWheelInfo.LastCollectedAt.has_value());
    DateTime collectedAt = *wheel->FortuneWheelInfo.LastCollectedAt;
    EXPECT_EQ(world.SoundsPlayed("FortuneWheelRewarded"), 1);
    // The world starts with 500 coins, and the prize adds 100.
    EXPECT_EQ(world.Game->GameSave().Coins, 600);
    EXPECT_EQ(world.Popups().CurrentPopup(), &world.Popup<CollectRewardPopup>());
    ASSERT_TRUE(world.Popup<CollectRewardPopup>().ShownReward().has_value());
    EXPECT_EQ(world.Popup<CollectRewardPopup>().ShownReward()->Amount, 100);
    EXPECT_EQ(wheel->GetAvailability(), Availability::NotReadyYet);

    // The main menu's countdown, set from the next spin date.
    GameObject& label = GameObject::Create("Countdown");
    auto& countdown = label.AddComponent<Countdown>();
    countdown.Format = Countdown::TextFormat::HoursOrMinutes;
    countdown.SetEnd(wheel->GetNextSpinDate());
    // The frame moves the clock on by its own length before the label reads it.
    double frame = world.App->FrameDelta();
    // The wait is twelve hours. One second after collecting, 43199 seconds remain, shown as
    // 11:59:59. At 11 hours and one second, 3599 remain and the hours are dropped, giving 59:59.
    // The frame length is subtracted so that the label reads exactly these moments.
    world.App->Clock().SetNow(collectedAt.AddSeconds(1.0 - frame));
    world.App->RunFrame();
    EXPECT_EQ(countdown.DisplayedText(), "11:59:59");
    world.App->Clock().SetNow(collectedAt.AddSeconds(11 * 3600 + 1 - frame));
    world.App->RunFrame();
    EXPECT_EQ(countdown.DisplayedText(), "59:59");
}

TEST(FortuneWheelPopupTest, WithAnimationsOffThePrizeIsPaidOnTheTap) {
    DialogsWorld world;
    world.Open(PopupNames::FortuneWheel);
    // Switched off on this popup after it opened, since the world itself was built with animations
    // on. No time is run after the tap, so the payment must happen within it.
    world.Popup<FortuneWheelPopup>().SetAnimationsOn(false);
    ASSERT_TRUE(world.App->Tap(SpinPath));
    EXPECT_TRUE(FortuneWheelController::Instance()->FortuneWheelInfo.LastCollectedAt.has_value());
    EXPECT_EQ(world.Popups().CurrentPopup(), &world.Popup<CollectRewardPopup>());
}

// With all weights at 0 there is nothing to draw. The tap still disables the button, but no time
// of collection is recorded, no reward sound plays and the wheel stays the current popup, even
// after a full spin's duration.
TEST(FortuneWheelPopupTest, WithoutAnyWeightTheButtonGoesOffAndNothingIsPaid) {
    DialogsWorld world;
    EditSettings(*world.Game, [](GameSettings& settings) {
        for (FortuneWheelReward& reward : settings.FortuneWheelRewards)
            reward.Probability = 0;
    });
    world.Open(PopupNames::FortuneWheel);
    auto& popup = world.Popup<FortuneWheelPopup>();
    ASSERT_TRUE(world.App->Tap(SpinPath));
    world.App->RunFor(popup.Duration + 1.0);
    EXPECT_FALSE(popup.SpinButton->Interactable());
    EXPECT_FALSE(FortuneWheelController::Instance()->FortuneWheelInfo.LastCollectedAt.has_value());
    EXPECT_EQ(world.Popups().CurrentPopup(), &popup);
    EXPECT_EQ(world.SoundsPlayed("FortuneWheelRewarded"), 0);
}

// ---- The pointer ----------------------------------------------------------------

TEST(FortuneWheelPopupTest, ThePointerTicksWithinItsAngleAndSlowsDownWithTheWheel) {
    EXPECT_EQ(FortuneWheelPopup::HandleSwingCount(5.0f, 0.5f), 5);
    DialogsWorld world;
    world.Open(PopupNames::FortuneWheel);
    auto& popup = world.Popup<FortuneWheelPopup>();
    ASSERT_TRUE(world.App->Tap(SpinPath));
    std::vector<float> angles;
    // Takes one sample of the pointer per frame over the whole spin. The widest must reach more
    // than 90 percent of the allowed angle, so a pointer that barely moves fails as well.
    for (double t = 0.0; t < popup.Duration; t += world.App->FrameDelta()) {
        world.App->RunFrame();
        angles.push_back(popup.SpinHandleRt->Rotation());
    }
    float widest = 0.0f;
    for (float angle : angles)
        widest = std::max(widest, std::abs(angle));
    EXPECT_LE(widest, popup.HandleRotationAngle + 1e-3f);
    EXPECT_GT(widest, popup.HandleRotationAngle * 0.9f);
    // Swings per second: turning points of the pointer in the first and the last second.
    auto turns = [&angles](std::size_t from, std::size_t to) {
        int count = 0;
        // A turning point is a sample where the movement changes sign. Starting one after `from`
        // and ending one before `to` keeps both neighbors inside the range, and a standstill
        // between two frames is not counted.
        for (std::size_t i = from + 1; i + 1 < to; ++i) {
            float before = angles[i] - angles[i - 1];
            float after = angles[i + 1] - angles[i];
            if ((before > 0.0f && after < 0.0f) || (before < 0.0f && after > 0.0f)) ++count;
        }
        return count;
    };
    // A fifth of the samples, which is one second when the spin lasts five. A different Duration
    // changes the length of the window but not the comparison between start and end.
    std::size_t second = angles.size() / 5;
    EXPECT_GE(turns(0, second), 2);
    EXPECT_LT(turns(angles.size() - second, angles.size()), turns(0, second));
}

TEST(FortuneWheelPopupTest, ShowsOneItemPerPrizeAndHidesTheRest) {
    DialogsWorld world;
    // Cut to six prizes before the popup opens. The popup always holds eight items, so the last
    // two must be inactive.
    EditSettings(*world.Game,
                 [](GameSettings& settings) { settings.FortuneWheelRewards.resize(6); });
    const auto& rewards = world.Game->GameSettings().FortuneWheelRewards;
    world.Open(PopupNames::FortuneWheel);
    auto& popup = world.Popup<FortuneWheelPopup>();
    ASSERT_EQ(popup.FortuneWheelItems.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        FortuneWheelItem& item = *popup.FortuneWheelItems[i];
        EXPECT_EQ(item.Owner().ActiveSelf(), i < 6) << i;
        // Only six rewards are left, so indexing them with 6 or 7 would read past the end.
        if (i < 6) {
            EXPECT_EQ(item.AmountText->GetText(), std::to_string(rewards[i].Amount));
        }
    }
}

TEST(FortuneWheelPopupTest, OpeningAgainResetsTheWheel) {
    DialogsWorld world;
    world.Open(PopupNames::FortuneWheel);
    auto& popup = world.Popup<FortuneWheelPopup>();
    ASSERT_TRUE(world.App->Tap(SpinPath));
    world.App->RunFor(popup.Duration + 0.5);
    // By this time the spin has paid and the reward popup is the current one.
    world.Popups().HideCurrentPopup(false);
    world.Open(PopupNames::FortuneWheel);
    // No waiting time is skipped between the two openings, so these checks are about the popup's
    // own state: button, fade, both rotations and the back button return to their starting values.
    EXPECT_TRUE(popup.SpinButton->Interactable());
    EXPECT_FLOAT_EQ(popup.SpinButtonCg->Alpha, 1.0f);
    EXPECT_FLOAT_EQ(popup.RotationContainer->Rotation(), 0.0f);
    EXPECT_FLOAT_EQ(popup.SpinHandleRt->Rotation(), 0.0f);
    EXPECT_TRUE(popup.CanBeHiddenByBackButton);
}

}  // namespace
}  // namespace pw
