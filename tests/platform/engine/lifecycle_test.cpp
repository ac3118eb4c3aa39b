/*
 * Checks when the engine calls a component's hooks and how they fit into a frame. Recorder appends
 * each hook to one shared log, the tests change the active or enabled state and run frames, and
 * the log is then compared as a whole, so a missing, extra or misplaced call fails. Later tests
 * use the same frame driver for failing updates, work posted from another thread, frame hooks,
 * pause and quit, and a full reset.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/construction_scope.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "support/test_scene.h"

namespace pw {
namespace {

// Lives at namespace scope so that hooks which fire while the fixture's scene is torn down still
// have a valid log to write to.
std::vector<std::string> g_log;

class Recorder : public Component {
public:
    // Read each time a hook fires. A tag set after Add therefore comes too late for Awake and
    // OnEnable, which have already been logged as "R".
    std::string Tag = "R";
    int Updates = 0;

protected:
    void Awake() override { g_log.push_back(Tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(Tag + ".OnEnable"); }
    void Start() override { g_log.push_back(Tag + ".Start"); }
    void Update() override {
        ++Updates;
        g_log.push_back(Tag + ".Update");
    }
    void OnDisable() override { g_log.push_back(Tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(Tag + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        g_log.push_back(Tag + (paused ? ".Pause" : ".Resume"));
    }
    void OnApplicationQuit() override { g_log.push_back(Tag + ".Quit"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // Drops whatever the teardown of an earlier test's scene left in the shared log.
    void SetUp() override { g_log.clear(); }
    TestScene scene;
};

TEST_F(LifecycleTest, HooksRunInOrderOverALife) {
    auto& r = scene.Add<Recorder>("A");
    EXPECT_EQ(g_log, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    // The first frame gives Start and Update, the second just Update.
    scene.RunFrames(2);
    // Both switches call their hooks at once, without waiting for a frame. Neither Awake nor Start
    // is repeated.
    r.Owner().SetActive(false);
    r.Owner().SetActive(true);
    GameObject::Destroy(&r.Owner());
    EXPECT_EQ(g_log.back(), "R.OnEnable");  // destroy waits for the end of the frame
    // The doomed object still gets one last Update in this frame, and then OnDisable before
    // OnDestroy.
    scene.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update",
                                               "R.Update", "R.OnDisable", "R.OnEnable", "R.Update",
                                               "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject& parent = scene.Create("Parent");
    parent.SetActive(false);
    // The child's own flag is on, but its parent is inactive, so even Awake is held back until the
    // parent is activated.
    auto& r = scene.Add<Recorder>("Child", &parent);
    scene.RunFrame();
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(r.Owner().ActiveInHierarchy());
    parent.SetActive(true);
    scene.RunFrame();
    // The second activation repeats OnEnable but not Awake or Start, which run once in a
    // component's life.
    parent.SetActive(false);
    parent.SetActive(true);
    scene.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update",
                                               "R.OnDisable", "R.OnEnable", "R.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndNoStart) {
    auto& r = scene.Add<Recorder>("A");
    // Disabled after waking but before its first frame, so Start is still owed. It is not lost
    // over the three idle frames and runs in the first frame after enabling.
    r.SetEnabled(false);
    scene.RunFrames(3);
    EXPECT_EQ(r.Updates, 0);
    r.SetEnabled(true);
    scene.RunFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnEnable",
                                               "R.Start", "R.Update"}));
}

TEST_F(LifecycleTest, ObjectDestroyedBeforeWakingGetsNoHooks) {
    GameObject& o = scene.Create("Sleeper");
    o.SetActive(false);
    o.AddComponent<Recorder>();
    GameObject::Destroy(&o);
    scene.RunFrame();
    // OnDestroy is skipped as well: a component that never had Awake has nothing to undo.
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, ConstructionScopeLetsFieldsBeSetBeforeAwake) {
    {
        // Holds back Awake and OnEnable until the block closes, so both already see the new tag.
        // Without the scope they would run inside Add and log "R".
        ConstructionScope scope;
        auto& r = scene.Add<Recorder>("A");
        r.Tag = "Configured";
        EXPECT_TRUE(g_log.empty());
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"Configured.Awake", "Configured.OnEnable"}));
}

class Spawner : public Component {
public:
    Recorder* Spawned = nullptr;

protected:
    void Update() override {
        // The pointer doubles as a guard, so just one object is spawned however many frames run.
        if (Spawned != nullptr) return;
        Spawned = &GameObject::Create("Spawned").AddComponent<Recorder>();
    }
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& spawner = scene.Add<Spawner>("Spawner");
    scene.RunFrame();
    ASSERT_NE(spawner.Spawned, nullptr);
    // The new component exists by now but took no part in the frame that created it.
    EXPECT_EQ(spawner.Spawned->Updates, 0);
    scene.RunFrame();
    EXPECT_EQ(spawner.Spawned->Updates, 1);
}

TEST_F(LifecycleTest, UpdatesFollowCreationOrder) {
    auto& b = scene.Add<Recorder>("B");
    b.Tag = "B";
    auto& a = scene.Add<Recorder>("A");
    a.Tag = "A";
    // Removes the wake-up entries, which carry the default tag for both components.
    g_log.clear();
    scene.RunFrame();
    // Both Starts come before the first Update. B leads because it was created first, not because
    // of its name.
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.Start", "A.Start", "B.Update", "A.Update"}));
}

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, FailingUpdateDoesNotStopTheOthers) {
    // Added before the recorder so that the exception is thrown ahead of the update that must
    // still happen. Two updates in two frames show that the frame goes on and that later frames
    // run too.
    scene.Add<Thrower>("T");
    auto& r = scene.Add<Recorder>("R");
    scene.RunFrames(2);
    EXPECT_EQ(r.Updates, 2);
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponentsOfActiveObjects) {
    auto& a = scene.Add<Recorder>("A");
    a.Tag = "A";
    auto& b = scene.Add<Recorder>("B");
    b.Tag = "B";
    // B is inactive from here on, so it must hear none of the three calls. The log is cleared next
    // to drop its OnDisable.
    b.Owner().SetActive(false);
    g_log.clear();
    Engine::Pause(true);
    Engine::Pause(false);
    Engine::Quit();
    EXPECT_TRUE(Engine::IsQuitRequested());
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Pause", "A.Resume", "A.Quit"}));
}

TEST_F(LifecycleTest, PostedWorkRunsOnTheNextFrameInOrder) {
    std::vector<int> order;
    // The worker just queues the two actions; they run inside RunFrame on the test's thread.
    // Joining first makes sure both are queued, in order, before the frame.
    std::thread worker([&order] {
        Engine::Post([&order] { order.push_back(1); });
        Engine::Post([&order] { order.push_back(2); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    scene.RunFrame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(LifecycleTest, FrameHooksRunBetweenTheEnginePhases) {
    std::vector<std::string> order;
    class Updater : public Component {
    public:
        // A local class cannot use the enclosing function's variables, so the list is handed over
        // by pointer.
        std::vector<std::string>* Order = nullptr;

    protected:
        void Update() override { Order->push_back("update"); }
    };
    scene.Add<Updater>("U").Order = &order;
    // Added out of phase order on purpose: the phase decides when a hook runs, not the order of
    // registration.
    FrameHookToken tokens[] = {
        Engine::AddFrameHook(FramePhase::Render, [&] { order.push_back("render"); }),
        Engine::AddFrameHook(FramePhase::Input, [&] { order.push_back("input"); }),
        Engine::AddFrameHook(FramePhase::Layout, [&] { order.push_back("layout"); }),
    };
    scene.RunFrame();
    // The hooks hold a local list by reference, so they must be gone before the test returns. The
    // second frame then adds just "update".
    for (auto token : tokens)
        Engine::RemoveFrameHook(token);
    scene.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "layout", "render", "update"}));
}

TEST_F(LifecycleTest, ResetTearsTheWorldDownWithHooks) {
    scene.Add<Recorder>("A");
    Engine::Reset();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnDestroy"}));
    // Either result is accepted: no scene left, or a first scene without roots.
    EXPECT_TRUE(SceneManager::LoadedScenes().empty() ||
                SceneManager::LoadedScenes().front()->RootCount() == 0);
}

}  // namespace
}  // namespace pw
