/*
 * Runs the album screen inside a booted scene world and checks which action it offers, how
 * unlocking spends coins, when the backdrop is reloaded and where its buttons lead. A test
 * prepares a PlayerSeed, passes it to BootWith, then calls Open, which goes through the game
 * controller and waits for the screen to settle. Results are read both from the screen's own
 * widgets and from the saved game, so a display that disagrees with the save is caught.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/album.h"
#include "core/level.h"
#include "menus/album_screen.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "scenes/scene_test_world.h"

namespace pw {
namespace {

enum class Panel { NextLevel, Unlock, Completed };

// One row of the panel test. LevelsCompleted counts finished levels, so the next level shown is
// one higher: 10 finished gives Level 11. ExpectedText is not compared when the panel is
// Completed.
struct AlbumCase {
    const char* Name;
    const char* AlbumId;
    int LevelsCompleted;
    bool Bought;
    Panel Expected;
    const char* ExpectedText;  // the next level, or the price
};

class AlbumScreenTest : public ::testing::Test {
protected:
    // The seed goes in before Boot, so that start-up already finds the player's state. A failed
    // ASSERT in this helper or in Open leaves the helper only, not the calling test.
    void BootWith(PlayerSeed seed) {
        world.Seed(seed);
        world.Boot();
        ASSERT_EQ(world.CurrentScreen(), ScreenNames::MainMenu);
    }

    void Open(const std::string& albumId) {
        world.Game().OpenAlbum(world.FindAlbum(albumId));
        ASSERT_TRUE(world.Settle());
        ASSERT_EQ(world.CurrentScreen(), ScreenNames::Album);
    }

    AlbumScreen& Screen() { return *world.Screens().GetScreen<AlbumScreen>(); }

    // Counts the visible panels so that two at once, or none, fail the test even when the returned
    // one matches. The check is an EXPECT because ASSERT cannot be used in a function that returns
    // a value. With no panel visible, the result is NextLevel.
    static Panel Shown(AlbumScreen& screen) {
        int visible = 0;
        Panel panel = Panel::NextLevel;
        if (screen.NextLevelPanel->ActiveSelf()) ++visible, panel = Panel::NextLevel;
        if (screen.UnlockPanel->ActiveSelf()) ++visible, panel = Panel::Unlock;
        if (screen.CompletedPanel->ActiveSelf()) ++visible, panel = Panel::Completed;
        EXPECT_EQ(visible, 1) << "exactly one panel shows";
        return panel;
    }

    SceneTestWorld world;
};

class AlbumPanelTest : public AlbumScreenTest, public ::testing::WithParamInterface<AlbumCase> {};

TEST_P(AlbumPanelTest, ShowsTheOneActionTheAlbumAllows) {
    const AlbumCase& c = GetParam();
    PlayerSeed seed;
    seed.Albums = {{c.AlbumId, c.LevelsCompleted, c.Bought, std::nullopt}};
    BootWith(seed);
    Open(c.AlbumId);
    AlbumScreen& screen = Screen();
    EXPECT_EQ(Shown(screen), c.Expected);
    std::shared_ptr<Album> album = world.FindAlbum(c.AlbumId);
    EXPECT_EQ(screen.Name->Term(), album->NameTerm());
    EXPECT_EQ(screen.LevelsCount->Owner().GetComponent<Text>()->GetText(),
              std::to_string(album->Levels.size()) + " levels");
    ASSERT_NE(screen.Cover->GetSprite(), nullptr);
    // Compared with the album's own data, so the test holds for whichever album the row names.
    EXPECT_EQ(screen.Cover->GetSprite()->Key, album->Info.BigCoverSprite);
    if (c.Expected == Panel::NextLevel) {
        EXPECT_EQ(screen.NextLevel->Owner().GetComponent<Text>()->GetText(), c.ExpectedText);
    } else if (c.Expected == Panel::Unlock) {
        EXPECT_EQ(screen.PriceText->GetText(), c.ExpectedText);
    }
}

// Fruit is playable without being bought and is complete at 20 levels. Farm costs 150 coins and
// shows its next level only once bought. The first field of a row becomes part of the test's name,
// so it must be unique.
INSTANTIATE_TEST_SUITE_P(
    Albums, AlbumPanelTest,
    ::testing::Values(AlbumCase{"FreshAlbum", "Fruit", 0, false, Panel::NextLevel, "Level 1"},
                      AlbumCase{"HalfDone", "Fruit", 10, false, Panel::NextLevel, "Level 11"},
                      AlbumCase{"AllDone", "Fruit", 20, false, Panel::Completed, ""},
                      AlbumCase{"NotBought", "Farm", 0, false, Panel::Unlock, "150"},
                      AlbumCase{"Bought", "Farm", 3, true, Panel::NextLevel, "Level 4"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Both coin tests answer the same message dialog. Button is the answer that goes ahead, and
// SecondButton declines.
const std::string MessagePath = "PopupCanvas/Popups/MessagePopup/Container/";

TEST_F(AlbumScreenTest, UnlockingWithEnoughCoinsShowsTheNextLevelAtOnce) {
    PlayerSeed seed;
    seed.Coins = 200;
    BootWith(seed);
    Open("Farm");
    ASSERT_TRUE(world.App().Tap("Album/Panel/Actions/Unlock/UnlockButton"));
    world.Settle();
    world.App().RunFor(0.6);  // the dialog opens
    // The price is asked first; saying no spends nothing.
    EXPECT_NE(world.App().TextOf(MessagePath + "Message").find("150"), std::string::npos);
    ASSERT_TRUE(world.App().Tap(MessagePath + "SecondButton"));
    world.Settle();
    world.App().RunFor(0.6);
    EXPECT_EQ(world.Game().GameSave().Coins, 200);
    EXPECT_EQ(Shown(Screen()), Panel::Unlock);

    // The second attempt starts from an unchanged state, which shows that declining leaves the
    // album available to unlock.
    ASSERT_TRUE(world.App().Tap("Album/Panel/Actions/Unlock/UnlockButton"));
    world.Settle();
    world.App().RunFor(0.6);  // the dialog opens
    ASSERT_TRUE(world.App().Tap(MessagePath + "Button"));
    world.App().RunFor(0.6);  // the dialog closes
    world.Settle();
    EXPECT_EQ(Shown(Screen()), Panel::NextLevel);
    // The price is taken exactly once: 200 - 150 = 50.
    EXPECT_EQ(world.Game().GameSave().Coins, 50);
    EXPECT_TRUE(world.FindAlbum("Farm")->Unlocked());
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::Album);
}

TEST_F(AlbumScreenTest, UnlockingWithTooFewCoinsOpensTheShopAndKeepsTheAlbumLocked) {
    PlayerSeed seed;
    // 100 coins are fewer than the price of 150, so the purchase must not go through and the
    // balance must stay as it is.
    seed.Coins = 100;
    BootWith(seed);
    Open("Farm");
    ASSERT_TRUE(world.App().Tap("Album/Panel/Actions/Unlock/UnlockButton"));
    world.Settle();
    world.App().RunFor(0.6);  // the dialog opens
    // Said before the shop opens.
    EXPECT_TRUE(world.App().IsVisible(MessagePath + "Message"));
    ASSERT_TRUE(world.App().Tap(MessagePath + "Button"));
    world.App().RunFor(0.6);  // the dialog closes
    world.Settle();
    EXPECT_EQ(world.Game().GameSave().Coins, 100);
    EXPECT_FALSE(world.FindAlbum("Farm")->Unlocked());
    EXPECT_EQ(Shown(Screen()), Panel::Unlock);
    // The current screen is checked only if the world has a shop screen to go to.
    if (world.Screens().GetScreenById(ScreenNames::Shop) != nullptr) {
        EXPECT_EQ(world.CurrentScreen(), ScreenNames::Shop);
    }
}

// BackgroundUpdates counts the changes of backdrop: 1 after Animals, still 1 when Animals is
// opened again, and 2 after Fruit. Going through the main menu in between makes sure the screen
// really is left and shown anew.
TEST_F(AlbumScreenTest, TheBackdropChangesOnlyWithTheAlbum) {
    BootWith(PlayerSeed{});
    Open("Animals");
    EXPECT_EQ(Screen().BackgroundUpdates(), 1);
    ASSERT_NE(Screen().Backdrop->GetSprite(), nullptr);
    EXPECT_EQ(Screen().Backdrop->GetSprite()->Key, "images/backgrounds/animals.png");

    world.Screens().Show(ScreenNames::MainMenu);
    world.Settle();
    Open("Animals");
    EXPECT_EQ(Screen().BackgroundUpdates(), 1);

    world.Screens().Show(ScreenNames::MainMenu);
    world.Settle();
    Open("Fruit");
    EXPECT_EQ(Screen().BackgroundUpdates(), 2);
    EXPECT_EQ(Screen().Backdrop->GetSprite()->Key, "images/backgrounds/fruit.png");
}

TEST_F(AlbumScreenTest, PlayStartsTheAlbumsNextLevel) {
    PlayerSeed seed;
    // Four finished levels, so Play must start number 5.
    seed.Albums = {{"Fruit", 4, false, std::nullopt}};
    BootWith(seed);
    Open("Fruit");
    ASSERT_TRUE(world.App().Tap("Album/Panel/Actions/NextLevel/Play"));
    world.Settle();
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::Game);
    ASSERT_NE(world.Game().CurrentLevel(), nullptr);
    EXPECT_EQ(world.Game().CurrentLevel()->Number, 5);
}

TEST_F(AlbumScreenTest, TheBackButtonAndTheBackKeyReturnToTheMainMenu) {
    BootWith(PlayerSeed{});
    Open("Animals");
    ASSERT_TRUE(world.App().Tap("Album/Panel/Back"));
    world.Settle();
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::MainMenu);

    // The album is opened a second time so that the back key is tried from the same screen as the
    // button.
    Open("Animals");
    world.App().PressBack();
    world.Settle();
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::MainMenu);
}

}  // namespace
}  // namespace pw
