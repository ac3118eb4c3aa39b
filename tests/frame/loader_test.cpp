/*
 * Plays a start-up against the loader and checks when the main scene comes in and when the loading
 * scene goes. Main is loaded only after the game controller is marked initialized. The loading
 * scene then stays until Main is in, a screen has reported through TryReport, and 2.5 seconds have
 * passed since the loader started. The tests bring these conditions about in different orders and
 * watch which one ends the wait.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/game_controller.h"
#include "frame/loader.h"
#include "frame/loading_container.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "support/log_capture.h"
#include "support/test_scene.h"

namespace pw {
namespace {

constexpr const char* LoadingName = "LoaderTestLoading";
constexpr const char* MainName = "LoaderTestMain";

// "Loading" holds the loader and, under the container, a game controller whose
// start-up the test plays by hand; "Main" holds one screen.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register(LoadingName, [] {
            GameObject::Create("Loader").AddComponent<Loader>();
            GameObject& container = GameObject::Create("Controllers");
            container.AddComponent<LoadingContainer>();
            // Disabled here so that readiness comes from the tests' own call to MarkInitialized.
            GameObject::Create("Game", &container).AddComponent<GameController>().SetEnabled(false);
        });
        SceneManager::Register(MainName, [] { GameObject::Create("Screen"); });
        ASSERT_NE(SceneManager::LoadScene(LoadingName), nullptr);
        LoaderInstance = Loader::Instance();
        // The names have to be in place before the first frame below, because the loader starts in
        // it.
        LoaderInstance->MainSceneName = MainName;
        LoaderInstance->LoadingSceneName = LoadingName;
        Game = GameController::Instance();
        Scene.RunFrame();  // the loader starts and takes its start time
    }

    // Runs frames until `seconds` of clock time have passed since the loader
    // started, noting when it let go of the loading scene.
    void RunUntil(double seconds) {
        // The time is checked before each frame, so a call may overshoot by up to one frame, and
        // it runs nothing if the time has already passed.
        while (Elapsed() < seconds) {
            Scene.RunFrame();
            // Only the first sighting is kept. It is taken after the frame has run, which is why
            // the tests allow two frames of slack.
            if (LoaderInstance->IsFinished() && !FinishedAt) FinishedAt = Elapsed();
        }
    }
    double Elapsed() const { return Clock::Now().SecondsSince(LoaderInstance->StartTime()); }

    TestScene Scene;
    Loader* LoaderInstance = nullptr;
    GameController* Game = nullptr;
    // Stays empty until RunUntil sees the loader finished; frames run directly through Scene are
    // not watched.
    std::optional<double> FinishedAt;
};

TEST_F(LoaderTest, NothingOfMainIsBuiltBeforeTheGameControllerIsReady) {
    RunUntil(5.0);
    EXPECT_FALSE(SceneManager::IsLoaded(MainName));
    Game->MarkInitialized();
    Scene.RunFrames(2);
    EXPECT_TRUE(SceneManager::IsLoaded(MainName));
}

TEST_F(LoaderTest, AFastStartStillShowsTheLoadingViewForTheMinimumTime) {
    Game->MarkInitialized();
    Scene.RunFrames(2);
    ASSERT_TRUE(SceneManager::IsLoaded(MainName));
    Loader::TryReport();  // the first screen rendered at once
    RunUntil(2.4);
    EXPECT_FALSE(FinishedAt.has_value());
    EXPECT_TRUE(SceneManager::IsLoaded(LoadingName));
    RunUntil(3.0);
    ASSERT_TRUE(FinishedAt.has_value());
    EXPECT_GE(*FinishedAt, 2.5);
    EXPECT_LT(*FinishedAt, 2.5 + 2 * TestScene::DefaultFrameDelta);
    EXPECT_FALSE(SceneManager::IsLoaded(LoadingName));
    // The loader and the controllers under the container outlive the unload.
    EXPECT_TRUE(Loader::Exists());
    EXPECT_TRUE(GameController::Exists());
    EXPECT_TRUE(SceneManager::IsLoaded(MainName));
}

TEST_F(LoaderTest, TheMinimumTimeRunsFromTheLoaderStartNotFromMain) {
    RunUntil(2.0);
    Game->MarkInitialized();
    Scene.RunFrames(2);
    Loader::TryReport();
    RunUntil(3.0);
    // Main came in shortly after 2.0 s. Counting the minimum from there would end the wait near
    // 4.5 s, and this would still be empty at 3.0 s.
    ASSERT_TRUE(FinishedAt.has_value());
    EXPECT_LT(*FinishedAt, 2.5 + 2 * TestScene::DefaultFrameDelta);
}

TEST_F(LoaderTest, ASlowStartEndsWhenMainIsInAndAScreenRendered) {
    RunUntil(4.0);
    Game->MarkInitialized();
    Scene.RunFrames(2);
    EXPECT_FALSE(LoaderInstance->IsFinished());  // nothing rendered yet
    RunUntil(8.0);
    EXPECT_FALSE(LoaderInstance->IsFinished());
    // Main is in and the minimum time is long over, so the report is the last condition left and
    // the loader has to finish within two frames of it.
    double reportedAt = Elapsed();
    Loader::TryReport();
    RunUntil(9.0);
    ASSERT_TRUE(FinishedAt.has_value());
    EXPECT_LT(*FinishedAt - reportedAt, 2 * TestScene::DefaultFrameDelta);
}

TEST_F(LoaderTest, AnEarlyReportDoesNotUnloadBeforeMainIsLoaded) {
    Loader::TryReport();
    RunUntil(4.0);
    // The report is remembered in HasLoaded, so no second one is needed once Main arrives.
    EXPECT_TRUE(LoaderInstance->HasLoaded);
    EXPECT_FALSE(LoaderInstance->IsFinished());
    EXPECT_TRUE(SceneManager::IsLoaded(LoadingName));
    Game->MarkInitialized();
    // The minimum time has passed by now, so 0.2 s only has to cover loading Main and letting go.
    RunUntil(4.2);
    EXPECT_TRUE(LoaderInstance->IsFinished());
}

TEST_F(LoaderTest, LateReportsChangeNothing) {
    Game->MarkInitialized();
    Loader::TryReport();
    RunUntil(3.0);
    ASSERT_TRUE(LoaderInstance->IsFinished());
    LogCapture log;
    Loader::TryReport();
    Scene.RunFrames(3);
    EXPECT_TRUE(LoaderInstance->HasLoaded);
    EXPECT_TRUE(SceneManager::IsLoaded(MainName));
    EXPECT_TRUE(log.Warnings().empty());
}

TEST(LoaderWithoutLoadingSceneTest, AReportWithNoLoaderIsHarmless) {
    TestScene scene;
    LogCapture log;
    // TryReport is static and may be called when no loader exists; it then does nothing and logs
    // no warning.
    Loader::TryReport();
    EXPECT_TRUE(log.Warnings().empty());
}

}  // namespace
}  // namespace pw
