#pragma once

#include <memory>
#include <optional>

#include "features/session_info.h"
#include "platform/engine/date_time.h"
#include "platform/engine/singleton_component.h"

namespace pw {

class SessionRepository;

// Counts play sessions and measures the current one's foreground time. A launch
// starts a session, and so does coming back after more than the threshold in the
// background.
class SessionController : public SingletonComponent<SessionController> {
public:
    SessionController();
    ~SessionController() override;

    void Load();
    void IncrementSessionNumber();
    int SessionNumber() const { return _sessionNumber; }
    // Whole seconds of foreground time in this session.
    int GetSessionDuration() const;
    SessionInfo GetCurrentSessionInfo() const;
    void Save();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnEnterBackground();
    void OnEnterForeground();

    std::unique_ptr<SessionRepository> _repository;
    int _sessionNumber = 0;
    DateTime _checkpoint;              // where the running foreground stretch began
    double _checkpointDuration = 0.0;  // foreground seconds before the checkpoint
    std::optional<DateTime> _backgroundAt;
};

}  // namespace pw
