#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "core/game_controller.h"
#include "features/ads_controller.h"
#include "features/daily_puzzle_controller.h"
#include "features/fortune_wheel_controller.h"
#include "features/legal_controller.h"
#include "features/media_controller.h"
#include "features/tutorial_controller.h"
#include "frame/loader.h"
#include "platform/engine/clock.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "scenes/loading_view.h"
#include "scenes/scene_test_world.h"

namespace pw {
namespace {

TEST(LoadingSceneTest, TheLoadingViewStaysItsMinimumTimeThenOnlyTheLongLivedPartsRemain) {
    SceneTestWorld world;
    world.Seed(PlayerSeed{});
    world.StartBoot();
    DateTime started = Loader::Instance()->StartTime();
    ASSERT_TRUE(AssetBundleHelper::WaitForPendingLoads(SceneTestWorld::WorkerTimeoutSeconds));
    // "Main" comes in and its first screen renders well before the minimum time.
    ASSERT_TRUE(world.App().RunUntil([] { return SceneManager::IsLoaded("Main"); }, 2.0));
    ASSERT_TRUE(world.App().RunUntil([] { return Loader::Instance()->HasLoaded; }, 2.0));
    EXPECT_LT(Clock::Now().SecondsSince(started), 2.5);
    EXPECT_TRUE(SceneManager::IsLoaded("Loading"));
    EXPECT_NE(world.App().Find("LoadingCanvas"), nullptr);

    ASSERT_TRUE(world.App().RunUntil([] { return !SceneManager::IsLoaded("Loading"); }, 5.0));
    EXPECT_GE(Clock::Now().SecondsSince(started), 2.5);
    EXPECT_EQ(world.App().Find("LoadingCanvas"), nullptr);

    // The controllers and the loader outlive their scene.
    for (bool alive :
         {GameController::Exists(), MediaController::Exists(), TutorialController::Exists(),
          DailyPuzzleController::Exists(), FortuneWheelController::Exists(),
          LegalController::Exists(), AdsController::Exists(), Loader::Exists()}) {
        EXPECT_TRUE(alive);
    }
    EXPECT_TRUE(GameController::Instance()->Owner().GetScene()->IsPersistent());
    EXPECT_TRUE(GameController::Instance()->IsInitialized());
    world.App().RunFrames(2);
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::MainMenu);
}

// The player sees the loading view at once: "Main", the costly part of the start,
// is built only after a frame with the view on it has been shown.
TEST(LoadingSceneTest, TheLoadingViewIsShownBeforeMainIsBuilt) {
    SceneTestWorld world(true);
    std::optional<std::uint64_t> shownBeforeMain;
    bool viewUp = false;
    world.AfterMainBuilt([&] {
        shownBeforeMain = world.App().GetRenderer()->FrameCount();
        viewUp = world.App().Find("LoadingCanvas") != nullptr;
    });
    world.Boot();
    ASSERT_TRUE(shownBeforeMain.has_value());
    EXPECT_GE(*shownBeforeMain, 1u);
    EXPECT_TRUE(viewUp);
}

TEST(LoadingSceneTest, TheBarFillsWithTimeAndWaitsShortOfTheEndForTheGame) {
    SceneTestWorld world;
    world.StartBoot();
    WeakRef<LoadingView> view(GameObject::FindObjectOfType<LoadingView>());
    ASSERT_TRUE(view.IsAlive());
    float early = view->Progress();
    world.App().RunFor(0.5);
    EXPECT_GT(view->Progress(), early);
    EXPECT_LE(view->Progress(), view->HeldProgress);
    ASSERT_TRUE(AssetBundleHelper::WaitForPendingLoads(SceneTestWorld::WorkerTimeoutSeconds));
    // Full once the game has loaded and the minimum time is up, as the view goes.
    EXPECT_TRUE(world.App().RunUntil([&] { return !view || view->Progress() >= 1.0f; }, 5.0));
    ASSERT_TRUE(view.IsAlive());
    EXPECT_GE(Clock::Now().SecondsSince(Loader::Instance()->StartTime()), 2.5);
}

}  // namespace
}  // namespace pw
