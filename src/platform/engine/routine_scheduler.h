#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/routine_handle.h"
#include "platform/engine/routine_suspend.h"

namespace pw {
class Component;
}

namespace pw::detail {

struct RoutineTask {
    std::uint64_t Id = 0;
    Component* Owner = nullptr;  // null for engine-owned routines
    bool IsInvoke = false;
    Routine::Handle Root;
    std::coroutine_handle<> Leaf;  // innermost suspended frame
    WaitKind Wait = WaitKind::Frame;
    double Until = 0.0;
    std::int64_t Frame = 0;  // frame count when the wait began
    std::function<bool()> Predicate;
    bool Running = false;
    bool StopRequested = false;
    bool Failed = false;
    bool Finished = false;
};

// Runs every started routine. Frames are destroyed as soon as a routine ends or
// is stopped, except while it is running: then right after it next suspends.
class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    RoutineHandle Start(Component* owner, Routine routine, bool isInvoke);
    void Stop(std::uint64_t id);
    void StopOwned(Component& owner, bool routines, bool invokes);
    bool IsRunning(std::uint64_t id) const;
    Component* OwnerOf(std::uint64_t id) const;

    void RunDue();
    void RunEndOfFrame();
    void Clear();
    std::size_t Count() const { return _byId.size(); }

private:
    bool IsDue(RoutineTask& task, std::int64_t frame);
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> _tasks;
    std::unordered_map<std::uint64_t, RoutineTask*> _byId;
    std::uint64_t _nextId = 1;
    int _iterating = 0;
    std::size_t _finishedSlots = 0;
};

}  // namespace pw::detail
