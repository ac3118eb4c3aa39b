/*
 * Checks the main menu from its arithmetic up to the running screen. The first tests cover the
 * grid's cell size, the number of recent cards and the look of the album cards with no game
 * booted. The later ones go through MainMenuTest: they fill a PlayerSeed, call BootWith, then read
 * the menu's widgets or tap them and look at the current screen and popup. The clock starts at a
 * fixed moment, and the seed's completed levels and dates decide which state the daily puzzle and
 * fortune wheel panels are in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/album.h"
#include "features/countdown.h"
#include "features/tutorial_controller.h"
#include "frame/popup.h"
#include "menus/album_item.h"
#include "menus/main_menu_screen.h"
#include "menus/recently_played_album_item.h"
#include "platform/engine/clock.h"
#include "platform/ui/gradient_effect.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "scenes/scene_test_world.h"
#include "support/test_scene.h"

namespace pw {
namespace {

// ---- The grid's cell size and the row's card count -------------------------

struct CellCase {
    float ScreenWidth;
    float ScreenHeight;
    float Padding;
    float Spacing;
    float Expected;
};

class CellSizeTest : public ::testing::TestWithParam<CellCase> {};

// A size must lie strictly between 250 and 350. With spacing 30, three columns give (width - 2 x
// padding - 60) / 3; if that is outside the limits, four columns give (width - 2 x padding - 90) /
// 4, and if that fails too, 300 is used. For 1440, 1380 / 3 = 460 is too big, while 1350 / 4 =
// 337.5 fits and is cut to 337. For 720, 220 and 157.5 are both too small, so the result is 300.
TEST_P(CellSizeTest, PicksThreeColumnsThenFourThenTheDesignSize) {
    const CellCase& c = GetParam();
    float size =
        MainMenuScreen::CalculateCellSize(c.ScreenWidth, c.ScreenHeight, 1920.0f, c.Padding,
                                          c.Padding, c.Spacing, 250.0f, 350.0f, 300.0f);
    EXPECT_FLOAT_EQ(size, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CellSizeTest,
    ::testing::Values(CellCase{1080.0f, 1920.0f, 0.0f, 30.0f, 340.0f},   // (1080 - 60) / 3
                      CellCase{1440.0f, 1920.0f, 0.0f, 30.0f, 337.0f},   // 460 is too big: 337.5
                      CellCase{1080.0f, 1920.0f, 30.0f, 30.0f, 320.0f},  // the game's padding
                      CellCase{720.0f, 1920.0f, 0.0f, 30.0f, 300.0f},    // both too small
                      CellCase{2560.0f, 1920.0f, 0.0f, 30.0f, 300.0f},   // both too big
                      // Exactly at a limit is outside it: 350 is not taken.
                      CellCase{1110.0f, 1920.0f, 0.0f, 30.0f, 255.0f}));

struct RowCase {
    float Width;
    int Expected;
};

class RecentlyPlayedCountTest : public ::testing::TestWithParam<RowCase> {};

// A row of n cards takes n x 216 + (n - 1) x 40. The width has to exceed that, not just equal it:
// two cards take 472, and a width of 472 still gives one. The result is held between 1 and 5, so
// 5000, with room for 19 cards, gives 5.
TEST_P(RecentlyPlayedCountTest, FitsWholeCardsBetweenOneAndFive) {
    EXPECT_EQ(MainMenuScreen::RecentlyPlayedCount(GetParam().Width, 216.0f, 40.0f),
              GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, RecentlyPlayedCountTest,
                         ::testing::Values(RowCase{1000.0f, 4},  // 4 x 216 + 3 x 40 = 984
                                           RowCase{100.0f, 1},   // not even one fits: still one
                                           RowCase{472.0f, 1},   // two need more than 472
                                           RowCase{473.0f, 2}, RowCase{5000.0f, 5}));

// ---- The album cards --------------------------------------------------------

std::shared_ptr<Album> MakeAlbum(const std::string& id, int levels, int price, int completed,
                                 bool bought = false, bool hasBadge = false) {
    // The content goes into the constructor and the player's progress is set afterwards. An album
    // with a price of 0 counts as unlocked even when `bought` is false.
    AlbumData data;
    data.Id = id;
    data.LevelCount = levels;
    data.Price = price;
    data.HasBadge = hasBadge;
    data.BadgeTerm = hasBadge ? "badges/new" : "";
    data.SmallCoverSprite = "images/albums/animals_small.png";
    data.Gradient = {Color::FromBytes(255, 0, 0), Color::FromBytes(0, 0, 255)};
    auto album = std::make_shared<Album>(data);
    album->Progress.LevelsCompleted = completed;
    album->Progress.Unlocked = bought;
    return album;
}

struct CardCase {
    const char* Name;
    int Price;
    int Completed;
    bool Bought;
    bool HasBadge;
    // The expected look: true for an album that has a price and was not bought. In that case the
    // progress text is not compared.
    bool LockedLook;
    const char* Progress;  // shown only when unlocked
};

class AlbumItemTest : public ::testing::TestWithParam<CardCase> {};

TEST_P(AlbumItemTest, ShowsProgressWhenUnlockedAndTheLockOtherwise) {
    const CardCase& c = GetParam();
    TestScene scene;
    GameObject& object = BuildAlbumItem(nullptr);
    auto* item = object.GetComponent<AlbumItem>();
    ASSERT_NE(item, nullptr);
    std::shared_ptr<Album> album =
        MakeAlbum("Animals", 30, c.Price, c.Completed, c.Bought, c.HasBadge);
    item->Setup(album);

    EXPECT_EQ(item->Cover->Grayscale, c.LockedLook);
    EXPECT_EQ(item->Cover->GetSprite() != nullptr, true);
    EXPECT_EQ(item->LockIcon->ActiveSelf(), c.LockedLook);
    EXPECT_EQ(item->TapToUnlock->ActiveSelf(), c.LockedLook);
    EXPECT_EQ(item->NamePanel->ActiveSelf(), !c.LockedLook);
    EXPECT_EQ(item->ProgressPanel->ActiveSelf(), !c.LockedLook);
    // The lock parts and the name and progress panels are exact opposites, while the badge needs
    // both a locked album and a badge in its data. BoughtAlbum has a badge but is unlocked, so it
    // covers the case where the badge has to stay hidden.
    EXPECT_EQ(item->Badge->ActiveSelf(), c.LockedLook && c.HasBadge);
    EXPECT_EQ(item->NameGradient->Start, Color::FromBytes(255, 0, 0));
    if (!c.LockedLook) {
        EXPECT_EQ(item->Name->Term(), "albums/animals-short");
        EXPECT_EQ(item->ProgressText->GetText(), c.Progress);
        EXPECT_EQ(item->ProgressGradient->End, Color::FromBytes(0, 0, 255));
    }
    if (c.LockedLook && c.HasBadge) {
        EXPECT_EQ(item->BadgeText->Term(), "badges/new");
        EXPECT_EQ(item->BadgeGradient->Start, Color::FromBytes(255, 0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Albums, AlbumItemTest,
    ::testing::Values(CardCase{"FreeAlbum", 0, 10, false, false, false, "33%"},
                      CardCase{"BoughtAlbum", 300, 30, true, true, false, "100%"},
                      CardCase{"PricedAlbum", 300, 0, false, false, true, ""},
                      CardCase{"PricedAlbumWithBadge", 300, 0, false, true, true, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// The grid hands a cell from one album to another, so Setup has to switch off what the last one
// left on. Farm is locked with a badge; Animals is free with 15 of 30 levels done, hence no badge,
// no lock, no grey and 50%.
TEST(AlbumItemTest, ACellReusedForAnotherAlbumDropsTheOldLook) {
    TestScene scene;
    auto* item = BuildAlbumItem(nullptr).GetComponent<AlbumItem>();
    item->Setup(MakeAlbum("Farm", 20, 300, 0, false, true));
    item->Setup(MakeAlbum("Animals", 30, 0, 15));
    EXPECT_FALSE(item->Cover->Grayscale);
    EXPECT_FALSE(item->Badge->ActiveSelf());
    EXPECT_FALSE(item->LockIcon->ActiveSelf());
    EXPECT_EQ(item->ProgressText->GetText(), "50%");
}

TEST(RecentlyPlayedAlbumItemTest, ShowsTheShortNameAndProgressAndActivates) {
    TestScene scene;
    GameObject& object = BuildRecentlyPlayedAlbumItem(nullptr, 216.0f);
    auto* item = object.GetComponent<RecentlyPlayedAlbumItem>();
    ASSERT_NE(item, nullptr);
    // A card starts switched off and is turned on when it gets an album, which keeps spare cards
    // out of the row.
    EXPECT_FALSE(object.ActiveSelf());
    item->UpdateRender(MakeAlbum("Fruit", 20, 0, 5));
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(item->Title->Term(), "albums/fruit-short");
    EXPECT_EQ(item->ProgressText->GetText(), "25%");
    EXPECT_EQ(item->TitleGradient->End, Color::FromBytes(0, 0, 255));
}

// ---- The screen in the running game -----------------------------------------

// Stands in for a dialog another part of the game may not have built.
class StandInPopup : public Popup {
public:
    explicit StandInPopup(PopupNames id) : _id(id) {}
    PopupNames Id() const override { return _id; }

private:
    PopupNames _id;
};

class MainMenuTest : public ::testing::Test {
protected:
    static inline const DateTime Start{2026, 12, 23, 10, 0, 0};

    // Seeding and the hook have to come before Boot, since the hook adds its dialogs while the
    // game is being built. The two extra frames let a popup that opens by itself appear before the
    // test looks.
    void BootWith(const PlayerSeed& seed) {
        world.Seed(seed);
        // Dialogs of the other menus stand in where they are not built.
        world.AfterMainBuilt([] {
            auto* popups = GameObject::FindObjectOfType<PopupController>(true);
            if (popups == nullptr) return;
            for (PopupNames id : {PopupNames::Message, PopupNames::FortuneWheel}) {
                if (popups->GetPopupById(id) != nullptr) continue;
                GameObject& object =
                    GameObject::Create(std::string("StandIn") + ToString(id), &popups->Owner());
                popups->AddPopup(object.AddComponent<StandInPopup>(id));
            }
        });
        world.Boot();
        ASSERT_EQ(world.CurrentScreen(), ScreenNames::MainMenu);
        world.App().RunFrames(2);
    }

    MainMenuScreen& Menu() { return *world.Screens().GetScreen<MainMenuScreen>(); }

    std::optional<PopupNames> OpenPopup() {
        Popup* popup = world.Popups().CurrentPopup();
        return popup != nullptr ? std::optional<PopupNames>(popup->Id()) : std::nullopt;
    }

    // Seconds from now to `at` read off an "hh:mm:ss" label.
    static int LabelSeconds(const std::string& text) {
        int h = 0, m = 0, s = 0;
        // A label that does not hold three numbers gives -1, a value no running countdown has.
        // "01:02:03" gives 3600 + 120 + 3 = 3723.
        if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) != 3) return -1;
        return h * 3600 + m * 60 + s;
    }

    SceneTestWorld world{false, Start};
};

TEST_F(MainMenuTest, ShowsRecentlyPlayedAlbumsMostRecentFirstAndHidesTheRest) {
    PlayerSeed seed;
    seed.CommonLevelsCompleted = 16;
    // Animals is listed first but Fruit was played three hours later, so Fruit leading the row
    // proves that the order comes from the dates.
    seed.Albums = {{"Animals", 10, false, DateTime(2026, 12, 22, 9, 0, 0)},
                   {"Fruit", 5, false, DateTime(2026, 12, 22, 12, 0, 0)}};
    BootWith(seed);

    const auto& cards = Menu().RecentlyPlayedItems();
    ASSERT_EQ(cards.size(), 4u);  // the row is 1000 wide: four cards of 216
    EXPECT_EQ(cards[0]->Shown()->Id(), "Fruit");
    // 5 of the album's levels, whatever the content ships.
    int fruitLevels = cards[0]->Shown()->Info.LevelCount;
    ASSERT_GT(fruitLevels, 0);
    // This is 5 x 100 / levels in whole numbers, rounded down: 30 levels would give 16%.
    EXPECT_EQ(cards[0]->ProgressText->GetText(), std::to_string(500 / fruitLevels) + "%");
    EXPECT_EQ(cards[1]->Shown()->Id(), "Animals");
    EXPECT_TRUE(cards[1]->Owner().ActiveInHierarchy());
    EXPECT_FALSE(cards[2]->Owner().ActiveSelf());
    EXPECT_FALSE(cards[3]->Owner().ActiveSelf());
}

TEST_F(MainMenuTest, ShowsNoCardWhenNoAlbumWasPlayed) {
    BootWith(PlayerSeed{});
    for (RecentlyPlayedAlbumItem* card : Menu().RecentlyPlayedItems()) {
        EXPECT_FALSE(card->Owner().ActiveSelf());
    }
}

TEST_F(MainMenuTest, ListsEveryAlbumInTheGridWithOnlyVisibleCellsLive) {
    BootWith(PlayerSeed{});
    auto* handler = Menu().ListHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->DataCount(), static_cast<int>(world.Game().Albums().size()));
    // Cells exist for the part in view and not for the whole list, so the live count has to stay
    // below the number of albums.
    EXPECT_GT(handler->LiveItemCount(), 3);
    EXPECT_LT(handler->LiveItemCount(), handler->DataCount());
    auto* farm = dynamic_cast<AlbumItem*>(handler->ItemAt(3));
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->Shown()->Id(), "Farm");
    EXPECT_TRUE(farm->LockIcon->ActiveSelf());
}

TEST_F(MainMenuTest, LockedPanelsAskToReachTheirLevel) {
    PlayerSeed seed;
    seed.CommonLevelsCompleted = 3;
    BootWith(seed);
    MainMenuScreen& menu = Menu();
    // Three completed levels are short of both limits, 14 and 9. The locked daily panel shows its
    // level text and neither the ready text nor the countdown.
    EXPECT_TRUE(menu.DailyPuzzleReachLevelText->Owner().ActiveSelf());
    EXPECT_EQ(world.App().TextOf("MainMenu/Panel/Features/DailyPuzzle/ReachLevel"),
              "Reach level 14");
    EXPECT_FALSE(menu.DailyPuzzleReadyText->ActiveSelf());
    EXPECT_FALSE(menu.DailyPuzzleCountdownGroup->ActiveSelf());
    EXPECT_EQ(world.App().TextOf("MainMenu/Panel/Features/FortuneWheel/ReachLevel"),
              "Reach level 9");
    EXPECT_FALSE(menu.FortuneWheelReadyText->ActiveSelf());
}

TEST_F(MainMenuTest, ShowsTodaysDateAndTheWheelCountdown) {
    PlayerSeed seed;
    seed.CommonLevelsCompleted = 20;
    // The next spin comes 12 hours, or 43200 s, after the last one. Collected one second before
    // Start, it is due at Start + 43199 s. The time left is measured from Clock::Now() because
    // booting may already have used some of it.
    seed.WheelCollectedAt = Start.AddSeconds(-1);
    BootWith(seed);
    MainMenuScreen& menu = Menu();
    EXPECT_TRUE(menu.DailyPuzzleReadyText->ActiveSelf());
    EXPECT_EQ(menu.DailyPuzzleDateText->GetText(), "DECEMBER 23");
    ASSERT_TRUE(menu.FortuneWheelCountdownGroup->ActiveSelf());
    EXPECT_FALSE(menu.FortuneWheelReadyText->ActiveSelf());
    int left = LabelSeconds(menu.FortuneWheelCountdownText->GetText());
    double expected = Start.AddSeconds(43199).SecondsSince(Clock::Now());
    EXPECT_NEAR(left, expected, 1.0);
    EXPECT_EQ(menu.FortuneWheelCountdownText->GetText(),
              menu.FortuneWheelCountdownTimer->DisplayedText());
}

TEST_F(MainMenuTest, CountsDownToMidnightOnceTodaysPuzzleIsDoneAndRefreshesAfterIt) {
    PlayerSeed seed;
    seed.CommonLevelsCompleted = 20;
    // With the wheel just collected no spin is ready, so the wheel popup does not open over the
    // menu.
    seed.WheelCollectedAt = Start;
    seed.DailyCompletedAt = Start.Date();
    BootWith(seed);
    MainMenuScreen& menu = Menu();
    ASSERT_TRUE(menu.DailyPuzzleCountdownGroup->ActiveSelf());
    EXPECT_FALSE(menu.DailyPuzzleDateText->Owner().ActiveSelf());
    double toMidnight = Start.Date().AddDays(1).SecondsSince(Clock::Now());
    EXPECT_NEAR(LabelSeconds(menu.DailyPuzzleCountdownText->GetText()), toMidnight, 1.0);

    // Jumps the clock to one second past midnight in a single step; the two frames then let the
    // menu notice that the day has changed.
    world.App().Clock().Advance(toMidnight + 1.0);
    world.App().RunFrames(2);
    EXPECT_FALSE(menu.DailyPuzzleCountdownGroup->ActiveSelf());
    EXPECT_TRUE(menu.DailyPuzzleReadyText->ActiveSelf());
    EXPECT_EQ(menu.DailyPuzzleDateText->GetText(), "DECEMBER 24");
}

TEST_F(MainMenuTest, TheDailyPuzzleButtonDoesNothingWhileLockedByLevel) {
    PlayerSeed seed;
    seed.CommonLevelsCompleted = 3;
    BootWith(seed);
    ASSERT_TRUE(world.App().Tap("MainMenu/Panel/Features/DailyPuzzle"));
    world.App().RunFrames(2);
    EXPECT_EQ(OpenPopup(), std::nullopt);
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::MainMenu);
}

TEST_F(MainMenuTest, TheDailyPuzzleButtonSaysComeBackOnceTodaysPuzzleIsDone) {
    PlayerSeed seed;
    seed.CommonLevelsCompleted = 20;
    // Without this a spin would be ready, and the wheel popup would already be open over the
    // button when the test taps it.
    seed.WheelCollectedAt = Start;
    seed.DailyCompletedAt = Start.Date();
    BootWith(seed);
    ASSERT_TRUE(world.App().Tap("MainMenu/Panel/Features/DailyPuzzle"));
    world.App().RunFrames(2);
    EXPECT_EQ(OpenPopup(), PopupNames::Message);
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::MainMenu);
}

TEST_F(MainMenuTest, TheAlbumsTipShowsOnceAndKeepsTheWheelBack) {
    PlayerSeed seed;
    seed.CommonLevelsCompleted = 20;  // the wheel is ready
    // The tip is pending and a spin is ready too, so two popups compete. The tip wins, and the
    // wheel opens on the next visit to the menu, which is why the test goes to the album screen
    // and back.
    seed.AlbumsTipShown = false;
    BootWith(seed);
    EXPECT_EQ(OpenPopup(), PopupNames::TutorialAlbumsDescription);
    EXPECT_TRUE(TutorialController::Instance()->IsAlbumsTipShown());

    world.Popups().HideCurrentPopup(false);
    world.Screens().Show(ScreenNames::Album);
    world.Settle();
    world.Screens().Show(ScreenNames::MainMenu);
    world.Settle();
    world.App().RunFrames(2);
    EXPECT_EQ(OpenPopup(), PopupNames::FortuneWheel);
}

TEST_F(MainMenuTest, TheWheelOpensByItselfWhenASpinIsReady) {
    PlayerSeed seed;
    seed.CommonLevelsCompleted = 20;
    // No collection date is seeded, which counts as a spin being ready.
    BootWith(seed);
    EXPECT_EQ(OpenPopup(), PopupNames::FortuneWheel);
}

TEST_F(MainMenuTest, TappingAnAlbumOpensItAndTheGridComesBackWhereItWas) {
    BootWith(PlayerSeed{});
    MainMenuScreen& menu = Menu();
    EXPECT_FLOAT_EQ(menu.ScrollView->VerticalNormalizedPosition(), 1.0f);  // the top

    std::optional<Rect> grid = world.App().ScreenRectOf("MainMenu/Panel/Albums");
    ASSERT_TRUE(grid.has_value());
    // Dragging up by 500 moves the list towards its end, so the position falls from 1. It has to
    // drop below 0.9, or a grid that jumped back to the top could pass for one that kept its
    // place.
    world.App().DragAt(grid->Center(), {0.0f, 500.0f}, 10);
    world.App().RunFor(1.0);  // the fling settles
    float scrolled = menu.ScrollView->VerticalNormalizedPosition();
    ASSERT_LT(scrolled, 0.9f);

    // A cell wholly in view (the names of cells repeat, so aim at its place).
    auto* handler = menu.ListHandler();
    AlbumItem* cell = nullptr;
    // Takes the first live cell whose top and bottom edges both lie inside the grid. The centre of
    // a partly hidden cell could fall outside it, and the tap would miss.
    for (int i = 0; i < handler->DataCount() && cell == nullptr; ++i) {
        auto* item = dynamic_cast<AlbumItem*>(handler->ItemAt(i));
        if (item == nullptr) continue;
        Rect rect = item->RectT().WorldRect();
        if (rect.y >= grid->y && rect.y + rect.height <= grid->y + grid->height) cell = item;
    }
    ASSERT_NE(cell, nullptr);
    // Copied before the tap, as the cell may show another album or be gone by the time the result
    // is checked.
    std::string opened = cell->Shown()->Id();
    world.App().TapAt(cell->RectT().WorldRect().Center());
    world.Settle();
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::Album);
    EXPECT_EQ(world.Game().CurrentAlbum()->Id(), opened);

    world.App().PressBack();
    world.Settle();
    world.App().RunFrames(2);
    ASSERT_EQ(world.CurrentScreen(), ScreenNames::MainMenu);
    EXPECT_NEAR(menu.ScrollView->VerticalNormalizedPosition(), scrolled, 0.01f);
}

TEST_F(MainMenuTest, TappingARecentlyPlayedCardOpensItsAlbum) {
    PlayerSeed seed;
    seed.Albums = {{"Fruit", 5, false, DateTime(2026, 12, 22, 12, 0, 0)}};
    BootWith(seed);
    ASSERT_TRUE(world.App().Tap(Menu().RecentlyPlayedItems()[0]->Owner().Path()));
    world.Settle();
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::Album);
    EXPECT_EQ(world.Game().CurrentAlbum()->Id(), "Fruit");
    const auto& sounds = world.Audio().PlayedSounds;
    // Searches the whole list, so other sounds played before or after the tap do not matter.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "CommonTap"), sounds.end());
}

}  // namespace
}  // namespace pw
