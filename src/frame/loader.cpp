#include "frame/loader.h"

#include "core/game_controller.h"
#include "platform/engine/clock.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/wait_for_end_of_frame.h"
#include "platform/engine/wait_until.h"

namespace pw {

void Loader::TryReport() {
    Loader* loader = TryInstance();
    if (loader != nullptr && !loader->HasLoaded) loader->HasLoaded = true;
}

void Loader::Awake() {
    GameObject::DontDestroyOnLoad(Owner());
}

void Loader::Start() {
    // Measured from here, not from the load of "Main", so a fast device still
    // shows the loading view for the minimum time.
    _startTime = Clock::Now();
    StartRoutine(Load());
}

bool Loader::ReadyToUnload(bool mainLoaded) const {
    return mainLoaded && HasLoaded &&
           Clock::Now().SecondsSince(_startTime) >= MinLoadingTimeSeconds;
}

Routine Loader::Load() {
    // Nothing of "Main" is built before the game controller has its data.
    co_await WaitUntil([] {
        GameController* game = GameController::TryInstance();
        return game != nullptr && game->IsInitialized();
    });
    AsyncOperation mainLoad = SceneManager::LoadSceneAsync(MainSceneName);
    while (true) {
        co_await WaitForEndOfFrame();
        if (ReadyToUnload(mainLoad.IsDone())) break;
    }
    _finished = true;
    SceneManager::UnloadSceneAsync(LoadingSceneName);
}

}  // namespace pw
