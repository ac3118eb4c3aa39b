/*
 * Checks the full-screen house ad and the banner, first close up and then in the running game. The
 * first tests build a HouseAdPresenter on a bare canvas, call Present with a callback, and read
 * the outcome from the callback's flag and from what is visible. The later ones boot a seeded
 * game, reach the same presenter through AdsController, and follow a closed ad back to coins,
 * screens and controller states. Tests move time on by running the app, and each wait goes just
 * past a limit, such as 5.1 seconds for a 5-second ad.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <chrono>
#include <optional>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_draw_order.h"
#include "core/album.h"
#include "core/level.h"
#include "features/ads_controller.h"
#include "menus/banner_view_presenter.h"
#include "menus/house_ad_presenter.h"
#include "menus/main_menu_screen.h"
#include "platform/render/input_events.h"
#include "platform/services/ads_sdk.h"
#include "platform/services/house_ads_sdk.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_order.h"
#include "scenes/scene_test_world.h"
#include "support/test_app.h"

namespace pw {
namespace {

// The cast checks at run time that the installed SDK is the house network. EXPECT_NE is used
// because ASSERT_NE can only sit in a function returning void.
HouseAdsSdk& Network() {
    auto* network = dynamic_cast<HouseAdsSdk*>(&AdsSdk::Instance());
    EXPECT_NE(network, nullptr) << "the game's ads go to its own house network";
    return *network;
}

// ---- The full-screen ad on its own ------------------------------------------

struct FormatCase {
    const char* Name;
    HouseAd::Format Kind;
    double SecondsToClose;
    // The flag expected when the ad is closed by a tap after its time is up. An interstitial
    // reports false even then, so false does not by itself mean the ad was cut short.
    bool Watched;
};

// Both TEST_P and TEST_F cases use this fixture. The TEST_F ones have no parameter, so they must
// not call GetParam().
class HouseAdPresenterTest : public ::testing::TestWithParam<FormatCase> {
protected:
    HouseAdPresenter& Build() {
        app.CreateScene();
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        canvas.Owner().AddComponent<CanvasScaler>();
        return BuildHouseAdPresenter(canvas.Owner());
    }

    TestApp app;
};

// The 3-second ad runs one frame, then 2.5 s, then 0.6 s, so the two checks sit on either side of
// its limit, at about 2.5 s and 3.1 s. The 5-second ad is checked at about 4.5 s and 5.1 s.
TEST_P(HouseAdPresenterTest, ClosesOnlyOnceItsTimeIsUpAndTellsWhetherItWasWatched) {
    const FormatCase& c = GetParam();
    HouseAdPresenter& presenter = Build();
    int closes = 0;
    // Starts empty so that a callback that never ran differs from one that ran with false: an
    // empty optional equals neither value of c.Watched.
    std::optional<bool> watched;
    presenter.Present({c.Kind, "unit"}, [&](bool w) {
        ++closes;
        watched = w;
    });
    app.RunFrame();
    EXPECT_TRUE(app.IsVisible("HouseAds/Ad"));
    EXPECT_FALSE(app.IsVisible("HouseAds/Ad/Close"));
    EXPECT_EQ(app.TextOf("HouseAds/Ad/Countdown"),
              std::to_string(static_cast<int>(c.SecondsToClose)));
    EXPECT_EQ(app.IsVisible("HouseAds/Ad/Reward"), c.Kind == HouseAd::Format::RewardedVideo);

    // Half a second is left here and the countdown still reads "1", so part of a second counts as
    // a whole one. OnClose is called directly because the close button is not visible yet.
    app.RunFor(c.SecondsToClose - 0.5);
    presenter.OnClose();  // too early: the ad stays
    EXPECT_TRUE(presenter.IsShowing());
    EXPECT_EQ(app.TextOf("HouseAds/Ad/Countdown"), "1");

    app.RunFor(0.6);
    ASSERT_TRUE(app.IsVisible("HouseAds/Ad/Close"));
    EXPECT_FALSE(app.IsVisible("HouseAds/Ad/Countdown"));
    ASSERT_TRUE(app.Tap("HouseAds/Ad/Close"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(watched, c.Watched);
    EXPECT_FALSE(presenter.IsShowing());
    EXPECT_FALSE(app.IsVisible("HouseAds/Ad"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, HouseAdPresenterTest,
    ::testing::Values(FormatCase{"Interstitial", HouseAd::Format::Interstitial, 3.0, false},
                      FormatCase{"RewardedVideo", HouseAd::Format::RewardedVideo, 5.0, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HouseAdPresenterTest, AnAdStillUpWhenThePresenterGoesIsClosedUnwatched) {
    HouseAdPresenter& presenter = Build();
    int closes = 0;
    bool watched = true;
    presenter.Present({HouseAd::Format::RewardedVideo, "unit"}, [&](bool w) {
        ++closes;
        watched = w;
    });
    // Six seconds is past the 5 that a rewarded video needs, so its close button is already
    // available. Even so, an ad taken down with its presenter reports false: the time alone does
    // not earn the reward without the close.
    app.RunFor(6.0);
    GameObject::DestroyImmediate(&presenter.Owner());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(static_cast<bool>(Network().CurrentPresenter()));
}

TEST_F(HouseAdPresenterTest, ANewAdReplacesOneStillShowing) {
    HouseAdPresenter& presenter = Build();
    std::vector<bool> closes;
    presenter.Present({HouseAd::Format::Interstitial, "a"}, [&](bool w) { closes.push_back(w); });
    presenter.Present({HouseAd::Format::RewardedVideo, "b"}, [&](bool w) { closes.push_back(w); });
    // Presenting "b" closes "a" inside the same call, with false, and leaves its own callback
    // pending. The second entry comes from destroying the presenter.
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_FALSE(closes[0]);
    EXPECT_EQ(presenter.ShownFormat(), HouseAd::Format::RewardedVideo);
    GameObject::DestroyImmediate(&presenter.Owner());  // while `closes` is still there
    EXPECT_EQ(closes.size(), 2u);
}

// ---- The house ads in the running game --------------------------------------

class HouseAdsInGameTest : public ::testing::Test {
protected:
    // The seed has to be in place before Boot, which starts the game from it. If the ASSERT fails,
    // gtest skips the test body, so no test runs from the wrong screen.
    void SetUp() override {
        PlayerSeed seed;
        seed.CommonLevelsCompleted = 5;
        seed.Coins = 120;
        world.Seed(seed);
        world.Boot();
        ASSERT_EQ(world.CurrentScreen(), ScreenNames::MainMenu);
        Network().SetLoadDelay(std::chrono::milliseconds(0));
    }

    AdsController& Ads() { return *AdsController::Instance(); }
    HouseAdPresenter& Presenter() { return *GameObject::FindObjectOfType<HouseAdPresenter>(); }

    SceneTestWorld world;
};

TEST_F(HouseAdsInGameTest, AWatchedRewardedVideoPaysTheRewardThroughTheGame) {
    ASSERT_TRUE(world.RunUntilDone([&] { return Ads().CanShowRewardedVideo(); }));
    int before = world.Game().GameSave().Coins;
    Ads().ShowVideoAd();
    world.App().RunFrame();
    ASSERT_TRUE(Presenter().IsShowing());
    EXPECT_EQ(Presenter().ShownFormat(), HouseAd::Format::RewardedVideo);
    EXPECT_EQ(world.App().TextOf("HouseAds/Ad/Reward/Amount"), "+50");

    world.App().RunFor(5.1);
    ASSERT_TRUE(world.App().Tap("HouseAds/Ad/Close"));
    // The payment and the state change are polled for, since they may arrive some frames after the
    // tap. The controller has to leave Showing; which state comes next is left open.
    ASSERT_TRUE(world.RunUntilDone([&] { return world.Game().GameSave().Coins == before + 50; }))
        << "the reward was not paid";
    ASSERT_TRUE(world.RunUntilDone([&] { return Ads().RewardedState() != AdState::Showing; }));
}

TEST_F(HouseAdsInGameTest, TheBackKeyBelongsToTheAdWhileItShows) {
    // From an album, Back leads to the main menu, so a key press that leaked past the ad would
    // show as a change of screen.
    world.Game().OpenAlbum(world.FindAlbum("Animals"));
    world.Settle();
    ASSERT_EQ(world.CurrentScreen(), ScreenNames::Album);
    ASSERT_TRUE(world.RunUntilDone([&] { return Ads().CanShowRewardedVideo(); }));
    Ads().ShowVideoAd();
    world.App().RunFrame();
    ASSERT_TRUE(Presenter().IsShowing());

    // Before its close button shows, Escape does nothing at all.
    world.App().PressBack();
    world.App().RunFor(0.5);
    EXPECT_TRUE(Presenter().IsShowing());
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::Album);

    world.App().RunFor(5.0);
    world.App().PressBack();
    world.App().RunFrame();
    EXPECT_FALSE(Presenter().IsShowing());
    world.Settle();
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::Album) << "the key reached the screen behind";
    // The capture must end with the ad, or later key presses would still be kept from the screens.
    EXPECT_FALSE(InputEvents::Current().KeysCaptured());
}

TEST_F(HouseAdsInGameTest, AClosedInterstitialCallsItsOpenerBack) {
    ASSERT_TRUE(world.RunUntilDone([&] { return Ads().CanShowInterstitial(); }));
    bool closed = false;
    ASSERT_TRUE(Ads().ShowInterstitialAd([&] { closed = true; }));
    world.App().RunFrame();
    ASSERT_TRUE(Presenter().IsShowing());
    EXPECT_EQ(Presenter().ShownFormat(), HouseAd::Format::Interstitial);
    // The first ads promote the game's own albums.
    EXPECT_NE(world.FindAlbum(Presenter().Promoted()), nullptr);

    world.App().RunFor(3.1);
    ASSERT_TRUE(world.App().Tap("HouseAds/Ad/Close"));
    ASSERT_TRUE(world.RunUntilDone([&] { return closed; }));
    EXPECT_EQ(Ads().InterstitialState(), AdState::Idle);
}

TEST_F(HouseAdsInGameTest, AdsTakeTurnsWithTheDailyPuzzle) {
    HouseAdPresenter& presenter = Presenter();
    std::vector<std::string> promoted;
    for (int i = 0; i < 3; ++i) {
        // Each call replaces the ad before it, so no time has to pass between turns, and
        // Promoted() is settled by the time Present returns.
        presenter.Present({HouseAd::Format::Interstitial, "unit"}, [](bool) {});
        promoted.push_back(presenter.Promoted());
    }
    presenter.Present({HouseAd::Format::Interstitial, "unit"}, nullptr);
    EXPECT_NE(world.FindAlbum(promoted[0]), nullptr);
    EXPECT_NE(world.FindAlbum(promoted[1]), nullptr);
    EXPECT_NE(promoted[0], promoted[1]);
    EXPECT_EQ(promoted[2], "daily");
}

TEST_F(HouseAdsInGameTest, AdsNeverPromoteWhatThePlayerIsPlaying) {
    HouseAdPresenter& presenter = Presenter();
    auto promotions = [&] {
        std::vector<std::string> promoted;
        for (int i = 0; i < 6; ++i) {
            presenter.Present({HouseAd::Format::Interstitial, "unit"}, nullptr);
            promoted.push_back(presenter.Promoted());
        }
        return promoted;
    };
    world.Game().OpenAlbum(world.FindAlbum("Animals"));
    world.Game().PlayNextLevel();
    world.Settle();
    std::vector<std::string> duringAlbum = promotions();
    EXPECT_EQ(std::count(duringAlbum.begin(), duringAlbum.end(), "Animals"), 0);
    // One turn in three goes to the daily puzzle, so six ads in a row give it two, wherever in the
    // cycle they start.
    EXPECT_EQ(std::count(duringAlbum.begin(), duringAlbum.end(), "daily"), 2);

    world.Game().RestoreCurrentLevel(Level::NewDailyPuzzleLevel("1225"));
    std::vector<std::string> duringDaily = promotions();
    EXPECT_EQ(std::count(duringDaily.begin(), duringDaily.end(), "daily"), 0);
}

TEST_F(HouseAdsInGameTest, TheBannerShowsOnScreensThatCarryItAndOpensItsAlbum) {
    ASSERT_TRUE(world.RunUntilDone([&] { return Ads().BottomBannerState() == AdState::Loaded; }));
    auto& banner = *GameObject::FindObjectOfType<BannerViewPresenter>();
    EXPECT_FALSE(banner.IsShowing());  // loaded while the menu was up: shown from the next screen

    world.Game().OpenAlbum(world.FindAlbum("Animals"));
    world.Settle();
    world.App().RunFrame();
    ASSERT_EQ(Ads().BottomBannerState(), AdState::Showing);
    ASSERT_TRUE(banner.IsShowing());
    ASSERT_TRUE(world.App().IsVisible("Banner/Strip"));
    std::optional<Rect> strip = world.App().ScreenRectOf("Banner/Strip");
    ASSERT_TRUE(strip.has_value());
    // The strip sits on the bottom edge, at y 0, so its height is also the y where the album's
    // content has to begin.
    EXPECT_FLOAT_EQ(strip->height, Ads().BannerHeightInPixels());
    EXPECT_FLOAT_EQ(strip->y, 0.0f);

    // The screen keeps its content above the banner.
    std::optional<Rect> content = world.App().ScreenRectOf("Album/Panel");
    ASSERT_TRUE(content.has_value());
    EXPECT_FLOAT_EQ(content->y, strip->height);

    ASSERT_NE(banner.Promoted(), nullptr);
    std::string promoted = banner.Promoted()->Id();
    world.Screens().Show(ScreenNames::MainMenu);
    world.Settle();
    // An open dialog draws over the banner, backdrop and all.
    world.Popups().Show(PopupNames::Settings);
    world.Settle();
    std::vector<UIDrawItem> drawn;
    UIDrawOrder::Collect(drawn);
    GameObject* stripObject = world.App().Find("Banner/Strip");
    GameObject* dialogs = world.App().Find("PopupCanvas");
    ASSERT_TRUE(stripObject != nullptr && dialogs != nullptr);
    // Walks up the parents, counting the root itself as a match, and gives false when the chain
    // ends without meeting it.
    auto under = [](GameObject* object, GameObject* root) {
        for (; object != nullptr; object = object->Parent()) {
            if (object == root) return true;
        }
        return false;
    };
    auto bannerAt = std::find_if(drawn.begin(), drawn.end(), [&](const UIDrawItem& item) {
        return &item.Target->Owner() == stripObject;
    });
    // Items are listed from back to front, so the first one under the popup canvas is the dialog's
    // lowest. The strip has to come before even that one for the whole dialog to cover it.
    auto firstDialogAt = std::find_if(drawn.begin(), drawn.end(), [&](const UIDrawItem& item) {
        return under(&item.Target->Owner(), dialogs);
    });
    ASSERT_NE(bannerAt, drawn.end());
    EXPECT_LT(bannerAt, firstDialogAt);
    // The same tap is made twice: with the dialog up the menu stays, and with it hidden the
    // promoted album opens. The second tap shows that the first was held back by the dialog.
    ASSERT_TRUE(world.App().Tap("Banner/Strip"));
    world.Settle();
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::MainMenu);
    world.Popups().HideCurrentPopup(false);
    ASSERT_TRUE(world.App().Tap("Banner/Strip"));
    world.Settle();
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::Album);
    EXPECT_EQ(world.Game().CurrentAlbum()->Id(), promoted);

    // Hidden banners go at once and come back at once, without a new load.
    Ads().HideBannerAd();
    world.App().RunFrame();
    EXPECT_FALSE(banner.IsShowing());
    EXPECT_FALSE(world.App().IsVisible("Banner/Strip"));
    Ads().ShowBannerAd(BannerPosition::Bottom);
    world.App().RunFrame();
    EXPECT_TRUE(banner.IsShowing());
}

}  // namespace
}  // namespace pw
