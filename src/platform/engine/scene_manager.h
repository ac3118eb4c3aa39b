#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/async_operation.h"

namespace pw {

class Scene;

// Scenes are C++ functions that build objects. They load additively: each load
// adds its objects next to those already loaded.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static constexpr std::string_view PersistentSceneName = "DontDestroyOnLoad";

    // Registrations last for the program (an engine reset keeps them).
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Builds the scene at the start of the next frame. A name that is not
    // registered, or a scene already loaded or loading, logs a warning and gives an
    // operation that is done but not succeeded.
    static AsyncOperation LoadSceneAsync(std::string name);
    // Destroys the scene's objects at the start of the next frame.
    static AsyncOperation UnloadSceneAsync(std::string name);
    // Builds now; null (with a warning) when it cannot.
    static Scene* LoadScene(std::string name);
    // A new empty scene, loaded now; the active one if none was.
    static Scene& CreateScene(std::string name);

    static bool IsLoaded(std::string_view name);
    static Scene* GetScene(std::string_view name);
    // Where new root objects go outside scene building: the first loaded scene
    // still loaded, unless set.
    static Scene* ActiveScene();
    static bool SetActiveScene(std::string_view name);
    static Scene& PersistentScene();
    // Loaded scenes in load order, the persistent one last.
    static std::vector<Scene*> LoadedScenes();

private:
    friend class Engine;
    friend class GameObject;

    static Scene& SceneForNewRoot();
    static void ProcessRequests();
    static void UnloadAll();
};

}  // namespace pw
