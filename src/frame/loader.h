#pragma once

#include <string>

#include "platform/engine/date_time.h"
#include "platform/engine/singleton_component.h"

namespace pw {

// Brings the game from launch to its first screen: waits for the game controller
// to finish loading, loads "Main" on top of "Loading", and unloads "Loading" once
// "Main" is in, a screen has rendered and the loading view has been up long enough.
class Loader : public SingletonComponent<Loader> {
public:
    float MinLoadingTimeSeconds = 2.5f;
    // Set once the first screen has rendered; never goes back.
    bool HasLoaded = false;
    std::string MainSceneName = "Main";
    std::string LoadingSceneName = "Loading";

    // Called by the first screens at the end of their render step; the first call
    // releases the loading view, later ones change nothing.
    static void TryReport();

    // The unloading of "Loading" has been asked for.
    bool IsFinished() const { return _finished; }
    DateTime StartTime() const { return _startTime; }

protected:
    void Awake() override;
    void Start() override;

private:
    Routine Load();
    bool ReadyToUnload(bool mainLoaded) const;

    DateTime _startTime;
    bool _finished = false;
};

}  // namespace pw
