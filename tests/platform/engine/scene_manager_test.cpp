/*
 * Checks loading, unloading and choosing the active scene through SceneManager. SetUp registers a
 * "Menu" scene as a function that builds its objects, one of which is moved out to outlive the
 * scene. Asynchronous requests return an operation at once and do their work in a later frame, so
 * the tests look at the state both before and after RunFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/async_operation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/weak_ref.h"
#include "support/log_capture.h"
#include "support/test_scene.h"

namespace pw {
namespace {

class Loader : public Component {
public:
    bool MenuLoaded = false;
    // Starts at -1 so that a real progress of 0 can be told from a value that was never read.
    float ProgressBeforeLoad = -1.0f;
    void Begin() { StartRoutine(LoadMenu()); }

private:
    Routine LoadMenu() {
        AsyncOperation op = SceneManager::LoadSceneAsync("Menu");
        // Runs inside Begin, before any frame, so it records the progress of a load that has only
        // been requested.
        ProgressBeforeLoad = op.Progress();
        co_await op;
        MenuLoaded = op.Succeeded() && SceneManager::IsLoaded("Menu");
    }
};

class Awakened : public Component {
public:
    // Static, and so shared by all tests here; SetUp sets it back to zero. It counts how often
    // Menu's button woke, and with that how often the scene was built.
    static inline int Count = 0;

protected:
    void Awake() override { ++Count; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Awakened::Count = 0;
        // The function runs when the scene is loaded, not here. Roots created in it belong to the
        // scene being loaded.
        SceneManager::Register("Menu", [] {
            GameObject& root = GameObject::Create("MenuRoot");
            GameObject::Create("Button", &root).AddComponent<Awakened>();
            GameObject& keeper = GameObject::Create("Keeper");
            // Moves Keeper to the persistent scene, so unloading Menu leaves it alone.
            GameObject::DontDestroyOnLoad(keeper);
        });
    }
    TestScene scene;
};

TEST_F(SceneManagerTest, AsyncLoadFinishesOnALaterFrameAndCanBeAwaited) {
    auto& loader = scene.Add<Loader>("Loader");
    loader.Begin();
    EXPECT_EQ(loader.ProgressBeforeLoad, 0.0f);
    EXPECT_FALSE(SceneManager::IsLoaded("Menu"));
    scene.RunFrame();
    EXPECT_TRUE(SceneManager::IsLoaded("Menu"));
    // The load and the routine awaiting it both finish within this one frame.
    EXPECT_TRUE(loader.MenuLoaded);
    EXPECT_EQ(Awakened::Count, 1);
    EXPECT_NE(GameObject::FindInScenes("MenuRoot/Button"), nullptr);
}

TEST_F(SceneManagerTest, UnloadDestroysTheSceneButNotPersistentObjects) {
    SceneManager::LoadScene("Menu");
    // Weak references are needed because the button is destroyed below and a raw pointer could not
    // be asked about it.
    WeakRef<GameObject> button(GameObject::FindInScenes("MenuRoot/Button"));
    WeakRef<GameObject> keeper(GameObject::FindInScenes("Keeper"));
    ASSERT_TRUE(button.IsAlive());
    ASSERT_TRUE(keeper.IsAlive());
    EXPECT_TRUE(keeper->GetScene()->IsPersistent());
    AsyncOperation op = SceneManager::UnloadSceneAsync("Menu");
    // An unload is also put off until the frame runs, so the objects are still there at this
    // point.
    EXPECT_FALSE(op.IsDone());
    scene.RunFrame();
    EXPECT_TRUE(op.Succeeded());
    EXPECT_FALSE(SceneManager::IsLoaded("Menu"));
    EXPECT_FALSE(button.IsAlive());
    EXPECT_TRUE(keeper.IsAlive());
}

TEST_F(SceneManagerTest, BadRequestsWarnAndAreDoneWithoutSuccess) {
    LogCapture log;
    AsyncOperation missing = SceneManager::LoadSceneAsync("Nowhere");
    // A refused request returns an operation that is already done, so a caller has to check
    // Succeeded and not just IsDone.
    EXPECT_TRUE(missing.IsDone());
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_TRUE(log.HasWarning("Could not load scene Nowhere: it is not registered"));
    SceneManager::LoadSceneAsync("Menu");
    // The first load is still pending, and that is enough to refuse a second one. The count of 1
    // below shows that the scene was built once.
    EXPECT_FALSE(SceneManager::LoadSceneAsync("Menu").Succeeded());
    EXPECT_FALSE(SceneManager::UnloadSceneAsync("Other").Succeeded());
    EXPECT_TRUE(log.HasWarning("Could not unload scene Other: it is not loaded"));
    scene.RunFrame();
    EXPECT_EQ(Awakened::Count, 1);
}

TEST_F(SceneManagerTest, NewRootsGoToTheActiveScene) {
    SceneManager::LoadScene("Menu");
    // Loading a scene does not make it the active one; that takes the explicit call below.
    EXPECT_EQ(SceneManager::ActiveScene(), &scene.GetScene());
    ASSERT_TRUE(SceneManager::SetActiveScene("Menu"));
    EXPECT_EQ(GameObject::Create("Late").GetScene()->Name(), "Menu");
    SceneManager::UnloadSceneAsync("Menu");
    scene.RunFrame();
    // Unloading the active scene hands the role back to the test's own scene, so new roots still
    // have a place to go.
    EXPECT_EQ(SceneManager::ActiveScene(), &scene.GetScene());
}

}  // namespace
}  // namespace pw
