#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "features/ads_controller.h"
#include "menus/album_screen.h"
#include "menus/banner_view_presenter.h"
#include "menus/house_ad_presenter.h"
#include "menus/main_menu_screen.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/house_ads_sdk.h"
#include "scenes/scene_test_world.h"
#include "support/drawn_game.h"
#include "support/text_fit.h"

namespace pw {
namespace {

// Draws the game's menus with the real renderer and writes what a player sees
// to the screenshot folder: the loading view, the main menu, the album screen
// locked and unlocked, the banner and an interstitial.
class ScreenshotsTest : public ::testing::Test, protected DrawnGame {};

TEST_F(ScreenshotsTest, LoadingView) {
    world.StartBoot();
    world.App().RunFor(1.0);
    EXPECT_TRUE(SceneManager::IsLoaded("Loading"));
    Shot("loading-view");
}

TEST_F(ScreenshotsTest, MainMenuAlbumScreensBannerAndInterstitial) {
    world.Boot();
    ASSERT_EQ(world.CurrentScreen(), ScreenNames::MainMenu);
    world.App().RunFor(0.5);
    Shot("main-menu");

    // The album screen, for a locked and for an unlocked album.
    world.Game().OpenAlbum(world.FindAlbum("Ocean"));
    world.Settle();
    world.App().RunFor(0.2);
    Shot("album-locked");
    world.Game().OpenAlbum(world.FindAlbum("Animals"));
    world.Screens().Show(ScreenNames::MainMenu);
    world.Settle();
    world.Game().OpenAlbum(world.FindAlbum("Animals"));
    world.Settle();
    world.App().RunFor(0.2);
    Shot("album-unlocked");

    // Back on the main menu the loaded banner shows.
    ASSERT_TRUE(world.RunUntilDone(
        [] { return AdsController::Instance()->BottomBannerState() != AdState::Loading; }));
    world.Screens().Show(ScreenNames::MainMenu);
    world.Settle();
    world.App().RunFor(0.3);
    Shot("main-menu-banner");

    // An interstitial, as between two levels.
    ASSERT_TRUE(
        world.RunUntilDone([] { return AdsController::Instance()->CanShowInterstitial(); }));
    ASSERT_TRUE(AdsController::Instance()->ShowInterstitialAd(nullptr));
    world.App().RunFor(1.0);
    Shot("interstitial");
    world.App().RunFor(2.5);
    Shot("interstitial-closable");
    ASSERT_TRUE(world.App().Tap("HouseAds/Ad/Close"));

    // A rewarded video, half way.
    ASSERT_TRUE(
        world.RunUntilDone([] { return AdsController::Instance()->CanShowRewardedVideo(); }));
    AdsController::Instance()->ShowVideoAd();
    world.App().RunFor(2.5);
    Shot("rewarded-video");
}

// The longest texts of the menus are German; every one must fit its box.
class ScreenshotsInLanguage : public ScreenshotsTest,
                              public ::testing::WithParamInterface<std::string> {};

// The longest texts (German) and every language added after the first four:
// the menu, the albums tip, an open album and its next level.
TEST_P(ScreenshotsInLanguage, MainMenuAlbumScreenAndGameScreen) {
    const std::string& code = GetParam();
    // German runs always; the other languages only when someone asks for the pictures.
    if (code != "de" && std::getenv("PW_SCREENSHOT_DIR") == nullptr) {
        GTEST_SKIP() << "set PW_SCREENSHOT_DIR to draw " << code;
    }
    ASSERT_TRUE(Localization::Default().SetCurrentLanguageCode(code));
    world.Boot();
    world.App().RunFor(0.5);
    ExpectTextsFit(world.Screens().CurrentScreen()->Owner(), "main menu");
    Shot("main-menu-" + code);
    world.Popups().Show(PopupNames::TutorialAlbumsDescription, false);
    world.App().RunFor(0.3);
    ExpectTextsFit(world.Popups().GetPopupById(PopupNames::TutorialAlbumsDescription)->Owner(),
                   "albums tip");
    Shot("albums-tip-" + code);
    world.Popups().HideCurrentPopup(false);
    world.Game().OpenAlbum(world.FindAlbum("Fruit"));
    world.Settle();
    world.App().RunFor(0.2);
    ExpectTextsFit(world.Screens().CurrentScreen()->Owner(), "album screen");
    Shot("album-" + code);
    ASSERT_TRUE(world.App().Tap("Album/Panel/Actions/NextLevel/Play"));
    world.Settle();
    world.App().RunFor(1.0);
    if (world.Popups().IsShowingPopups()) world.Popups().HideCurrentPopup(false);
    world.App().RunFor(0.5);
    Shot("game-" + code);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotsInLanguage,
                         ::testing::Values("de", "it", "pt", "nl", "pl"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pw
