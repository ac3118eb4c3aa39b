/*
 * Builds scenes from registered builder functions and owns the results. The async calls only queue
 * a request and hand back an operation; ProcessRequests later works through the queue in order,
 * using LoadScene and UnloadNow, and completes each operation with the outcome. While a builder
 * runs, Building points at its scene, so SceneForNewRoot chooses that scene ahead of the active
 * one. All of this lives in a single static SceneState.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "platform/engine/construction_scope.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/scene.h"
#include "platform/services/common_logger.h"

namespace pw {

namespace {

// Loads and unloads share one list, so they are carried out in the order they were asked for.
struct Request {
    bool Load = true;
    std::string Name;
    AsyncOperation Operation;
};

struct SceneState {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> Builders;
    std::vector<std::unique_ptr<Scene>> Loaded;  // load order
    std::unique_ptr<Scene> Persistent;
    // Points into Loaded without owning; UnloadNow moves it on before the scene it names is freed.
    Scene* Active = nullptr;
    Scene* Building = nullptr;
    std::vector<Request> Requests;
};

SceneState& State() {
    static SceneState state;
    return state;
}

bool IsPending(std::string_view name, bool load) {
    for (const auto& r : State().Requests) {
        if (r.Name == name && r.Load == load) return true;
    }
    return false;
}

Scene* FindLoaded(std::string_view name) {
    for (const auto& scene : State().Loaded) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    State().Builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return State().Builders.find(name) != State().Builders.end();
}

AsyncOperation SceneManager::LoadSceneAsync(std::string name) {
    if (!IsRegistered(name)) {
        CommonLogger::LogWarn(fmt::format("Could not load scene {}: it is not registered", name));
        return AsyncOperation::Done(false);
    }
    // A scene whose unload is still queued counts as loaded until ProcessRequests has carried that
    // out.
    if (FindLoaded(name) != nullptr || IsPending(name, true)) {
        CommonLogger::LogWarn(fmt::format("Could not load scene {}: it is already loaded", name));
        return AsyncOperation::Done(false);
    }
    AsyncOperation op;
    State().Requests.push_back({true, std::move(name), op});
    return op;
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string name) {
    // A queued load is enough, because it sits ahead of this request and will have been tried by
    // the time the unload is reached.
    if (FindLoaded(name) == nullptr && !IsPending(name, true)) {
        CommonLogger::LogWarn(fmt::format("Could not unload scene {}: it is not loaded", name));
        return AsyncOperation::Done(false);
    }
    AsyncOperation op;
    State().Requests.push_back({false, std::move(name), op});
    return op;
}

Scene& SceneManager::CreateScene(std::string name) {
    SceneState& state = State();
    // The constructor is private, which make_unique could not reach, hence the explicit new.
    state.Loaded.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), false)));
    Scene& scene = *state.Loaded.back();
    // Only the first scene becomes active by itself; later ones leave the choice as it is.
    if (state.Active == nullptr) state.Active = &scene;
    return scene;
}

Scene* SceneManager::LoadScene(std::string name) {
    SceneState& state = State();
    auto it = state.Builders.find(name);
    if (it == state.Builders.end()) {
        CommonLogger::LogWarn(fmt::format("Could not load scene {}: it is not registered", name));
        return nullptr;
    }
    if (FindLoaded(name) != nullptr) {
        CommonLogger::LogWarn(fmt::format("Could not load scene {}: it is already loaded", name));
        return nullptr;
    }
    Builder builder = it->second;  // a builder may re-register scenes
    Scene& scene = CreateScene(std::move(name));
    // Builders may load further scenes, so the outer value is kept: when A's builder loads B,
    // Building goes from A to B and back to A.
    Scene* previous = state.Building;
    state.Building = &scene;
    {
        ConstructionScope construction;
        try {
            builder();
        } catch (const std::exception& e) {
            // The scene stays loaded with whatever was made before the exception, and LoadScene
            // still returns it.
            CommonLogger::LogWarn(
                fmt::format("Could not build scene {}: {}", scene.Name(), e.what()));
        }
        // Put back inside the block, so it happens before the construction scope's destructor runs
        // at the closing brace.
        state.Building = previous;
    }
    return &scene;
}

bool SceneManager::IsLoaded(std::string_view name) {
    return FindLoaded(name) != nullptr;
}

Scene* SceneManager::GetScene(std::string_view name) {
    // Checked first because the persistent scene is not in Loaded; asking for it creates it if
    // needed.
    if (name == PersistentSceneName) return &PersistentScene();
    return FindLoaded(name);
}

Scene* SceneManager::ActiveScene() {
    return State().Active;
}

bool SceneManager::SetActiveScene(std::string_view name) {
    Scene* scene = FindLoaded(name);
    if (scene == nullptr) return false;
    State().Active = scene;
    return true;
}

Scene& SceneManager::PersistentScene() {
    SceneState& state = State();
    if (!state.Persistent) {
        state.Persistent.reset(new Scene(std::string(PersistentSceneName), true));
    }
    return *state.Persistent;
}

// Loaded scenes come in load order with the persistent one last, and only if it already exists.
std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> scenes;
    for (const auto& scene : State().Loaded)
        scenes.push_back(scene.get());
    if (State().Persistent) scenes.push_back(State().Persistent.get());
    return scenes;
}

Scene& SceneManager::SceneForNewRoot() {
    SceneState& state = State();
    if (state.Building != nullptr) return *state.Building;
    if (state.Active != nullptr) return *state.Active;
    // CreateScene also makes this scene active, so the next root without a scene of its own joins
    // it.
    return CreateScene("Untitled");
}

namespace {

void UnloadNow(Scene& scene) {
    SceneState& state = State();
    // Destroying a root can create or move others; repeat until empty.
    for (int round = 0; round < 8 && scene.RootCount() > 0; ++round) {
        // The cap of 8 rounds stops objects that always create another root from holding up the
        // unload forever.
        for (GameObject* root : scene.RootObjects())
            GameObject::DestroyImmediate(root);
    }
    // Searched for only after the roots are gone, since code run by their destruction may have
    // changed Loaded.
    auto it = std::find_if(state.Loaded.begin(), state.Loaded.end(),
                           [&scene](const auto& p) { return p.get() == &scene; });
    if (it == state.Loaded.end()) return;
    // Keeps the scene alive until the function returns, so it is freed only when neither Loaded
    // nor Active refers to it.
    std::unique_ptr<Scene> doomed = std::move(*it);
    state.Loaded.erase(it);
    if (state.Active == &scene) {
        // The oldest scene still loaded takes over, or none.
        state.Active = state.Loaded.empty() ? nullptr : state.Loaded.front().get();
    }
}

}  // namespace

void SceneManager::ProcessRequests() {
    // Takes the whole queue out, so requests made by builders or destroyed objects wait for the
    // next call instead of growing the list being walked.
    auto requests = std::move(State().Requests);
    State().Requests.clear();
    for (auto& request : requests) {
        if (request.Load) {
            Scene* scene = LoadScene(request.Name);
            request.Operation.Complete(scene != nullptr);
            continue;
        }
        // Looked up again because earlier requests may have changed things: of two queued unloads
        // of one scene, the first completes with true and the second with false.
        Scene* scene = FindLoaded(request.Name);
        if (scene == nullptr) {
            CommonLogger::LogWarn(
                fmt::format("Could not unload scene {}: it is not loaded", request.Name));
            request.Operation.Complete(false);
            continue;
        }
        UnloadNow(*scene);
        request.Operation.Complete(true);
    }
}

void SceneManager::UnloadAll() {
    SceneState& state = State();
    state.Requests.clear();
    for (int round = 0; round < 8 && !state.Loaded.empty(); ++round) {
        // Works from the back, so scenes go in reverse load order.
        while (!state.Loaded.empty())
            UnloadNow(*state.Loaded.back());
    }
    // Handled after the ordinary scenes, so persistent objects are still there while those are
    // torn down.
    if (state.Persistent) {
        for (int round = 0; round < 8 && state.Persistent->RootCount() > 0; ++round) {
            for (GameObject* root : state.Persistent->RootObjects()) {
                GameObject::DestroyImmediate(root);
            }
        }
        // Objects made by OnDestroy handlers during teardown may have recreated
        // scenes; drop them without hooks.
        state.Loaded.clear();
        state.Persistent.reset();
    }
    state.Loaded.clear();
    state.Active = nullptr;
    state.Building = nullptr;
}

}  // namespace pw
