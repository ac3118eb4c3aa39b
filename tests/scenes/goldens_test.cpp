#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/hint_type.h"
#include "core/level.h"
#include "features/ads_controller.h"
#include "frame/popup_names.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "scenes/scene_test_world.h"
#include "support/drawn_game.h"
#include "support/image_compare.h"
#include "support/test_app.h"

namespace pw {
namespace {

// The main screens in English, each held against a stored picture of how it
// looked when it was last approved. Refresh the pictures with `make goldens`
// (PW_UPDATE_GOLDENS=1) after a change that means to move pixels, and look at
// every one before committing them.
//
// The pictures are stored at half size: a quarter of the bytes, and a pixel's
// worth of anti-aliasing moves by less.
constexpr ImageTolerance Tolerance;
constexpr std::uint32_t Seed = 20261223;

std::string GoldenPath(const std::string& name) {
    return std::string(PW_TEST_FIXTURES_DIR) + "/goldens/" + name + ".png";
}

bool Updating() {
    const char* update = std::getenv("PW_UPDATE_GOLDENS");
    return update != nullptr && *update != '\0' && std::string(update) != "0";
}

class GoldensTest : public ::testing::Test, protected DrawnGame {
protected:
    // Particles and shuffles draw from the engine's generator: the same draws every run.
    void SetUp() override { Random::Seed(Seed); }

    void ExpectLooksAsApproved(const std::string& name) {
        std::optional<Image> pixels = world.App().Capture();
        ASSERT_TRUE(pixels.has_value()) << "no pixels for " << name;
        Image shown = Halved(*pixels);
        const std::string golden = GoldenPath(name);
        if (Updating()) {
            ASSERT_TRUE(WritePng(shown, golden)) << "could not write " << golden;
            std::cout << "[golden] " << golden << "\n";
            return;
        }
        std::optional<Image> approved = ReadPng(golden);
        ASSERT_TRUE(approved.has_value()) << "no picture at " << golden << " (make goldens)";
        double share = DifferingShare(shown, *approved, Tolerance.Channel);
        if (share <= Tolerance.MaxDifferingShare) return;
        const std::string dir = TestApp::ScreenshotDir() + "/goldens/";
        WritePng(shown, dir + name + ".png");
        WritePng(DifferenceMap(shown, *approved, Tolerance.Channel), dir + name + ".diff.png");
        ADD_FAILURE() << name << ": " << share * 100.0 << "% of the pixels differ from "
                      << golden << " (at most " << Tolerance.MaxDifferingShare * 100.0
                      << "%); the picture drawn and the difference are in " << dir;
    }

    // Waits for the house ad network's answer, so the banner is there or not
    // the same way every run.
    void SettleAds() {
        ASSERT_TRUE(world.RunUntilDone(
            [] { return AdsController::Instance()->BottomBannerState() != AdState::Loading; }));
    }

    void ShowPopup(PopupNames id) {
        world.Popups().Show(id, false);
        world.App().RunFor(0.5);
    }

    void ShowScreen(ScreenNames id) {
        world.Screens().Show(id);
        world.Settle();
        world.App().RunFor(0.5);
    }
};

TEST_F(GoldensTest, LoadingView) {
    world.StartBoot();
    world.App().RunFor(1.0);
    ASSERT_TRUE(SceneManager::IsLoaded("Loading"));
    ExpectLooksAsApproved("loading");
}

TEST_F(GoldensTest, MenusDialogsAndALevelFromStartToEnd) {
    world.Boot();
    SettleAds();
    ShowScreen(ScreenNames::Shop);
    ShowScreen(ScreenNames::MainMenu);
    ExpectLooksAsApproved("main-menu");

    ShowPopup(PopupNames::Settings);
    ExpectLooksAsApproved("settings");
    ShowPopup(PopupNames::FortuneWheel);
    ExpectLooksAsApproved("wheel");
    world.Popups().HideCurrentPopup(false);

    ShowScreen(ScreenNames::Shop);
    ExpectLooksAsApproved("shop");

    world.Game().OpenAlbum(world.FindAlbum("Fruit"));
    world.Settle();
    world.App().RunFor(0.5);
    ExpectLooksAsApproved("album");

    world.Game().PlayNextLevel();
    world.Settle(5.0);
    world.App().RunFor(1.0);
    if (world.Popups().IsShowingPopups()) world.Popups().HideCurrentPopup(false);
    world.App().RunFor(0.5);
    world.Game().UseHint(HintType::RevealLetter);
    world.App().RunFor(1.0);
    ExpectLooksAsApproved("game");

    std::shared_ptr<Level> level = world.Game().CurrentLevel();
    ASSERT_NE(level, nullptr);
    for (int i = 0; i < 8 && !level->IsCompleted(); ++i) {
        world.Game().UseHint(HintType::RevealWord);
        world.App().RunFor(1.0);
    }
    ASSERT_TRUE(level->IsCompleted());
    ASSERT_TRUE(world.App().RunUntil(
        [&] { return world.CurrentScreen() == ScreenNames::LevelCompleted; }, 10.0));
    world.Settle();
    world.App().RunFor(6.0);
    ExpectLooksAsApproved("level-completed");
}

}  // namespace
}  // namespace pw
