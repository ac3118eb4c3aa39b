/*
 * Keeps started routines as tasks in start order and resumes each one when its wait is due. Start
 * runs a routine up to its first suspension; from then on RunDue and RunEndOfFrame pick it up, and
 * Resume continues the leaf frame, whose awaitables record the next wait through Suspend. Finish
 * unregisters a task and destroys its frame, but the slot in the list stays until no pass is
 * iterating, because a resumed routine may start or stop others.
 */
#include "platform/engine/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/routine_handle.h"
#include "platform/engine/time.h"
#include "platform/services/common_logger.h"

namespace pw::detail {

namespace {

// Frame deltas such as 1/60 s do not add up exactly; a wait that is due within a
// microsecond counts as due, so timings land on the frame a test expects.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, bool isInvoke) {
    Routine::Handle root = routine.Release();
    // An empty routine yields a handle with id 0, which reads as not running.
    if (!root) return {};
    auto task = std::make_unique<RoutineTask>();
    task->Id = _nextId++;
    task->Owner = owner;
    task->IsInvoke = isInvoke;
    task->Root = root;
    task->Leaf = root;
    task->Frame = Time::FrameCount();
    root.promise().Task = task.get();
    RoutineTask& ref = *task;
    _byId.emplace(ref.Id, &ref);
    _tasks.push_back(std::move(task));
    if (owner != nullptr) {
        if (isInvoke) {
            ++owner->_invokeCount;
        } else {
            ++owner->_routineCount;
        }
    }
    // Made before resuming, since a routine that ends in this first run may have its task freed by
    // Compact.
    RoutineHandle handle{ref.Id};
    Resume(ref);
    return handle;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    auto it = _byId.find(id);
    if (it == _byId.end()) return;
    RoutineTask& task = *it->second;
    // A frame cannot be destroyed while it is executing, so Resume finishes the task once control
    // returns to it.
    if (task.Running) {
        task.StopRequested = true;
        return;
    }
    Finish(task);
}

void RoutineScheduler::StopOwned(Component& owner, bool routines, bool invokes) {
    if ((!routines || owner._routineCount == 0) && (!invokes || owner._invokeCount == 0)) return;
    // Stopping erases from _byId, so the ids are collected before any is stopped. Sorting them
    // gives start order instead of the map's hash order.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, task] : _byId) {
        if (task->Owner != &owner) continue;
        if ((task->IsInvoke && invokes) || (!task->IsInvoke && routines)) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    for (std::uint64_t id : ids)
        Stop(id);
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    auto it = _byId.find(id);
    // A task stopped from within itself still exists until it suspends, yet already counts as
    // ended.
    return it != _byId.end() && !it->second->StopRequested;
}

Component* RoutineScheduler::OwnerOf(std::uint64_t id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second->Owner;
}

bool RoutineScheduler::IsDue(RoutineTask& task, std::int64_t frame) {
    // Even a wait of zero seconds lasts until a later frame, so a routine that waits in a loop
    // cannot run twice in one frame.
    bool nextFrame = frame > task.Frame;
    switch (task.Wait) {
        case WaitKind::Frame:
            return nextFrame;
        case WaitKind::GameTime:
            return nextFrame && Time::GameTime() + kTimeEpsilon >= task.Until;
        case WaitKind::UnscaledTime:
            return nextFrame && Time::UnscaledTime() + kTimeEpsilon >= task.Until;
        case WaitKind::Realtime:
            return nextFrame && Time::RealtimeSinceStartup() + kTimeEpsilon >= task.Until;
        case WaitKind::EndOfFrame:
            // RunDue leaves these alone; RunEndOfFrame resumes them.
            return false;
        case WaitKind::Until:
        case WaitKind::Operation:
            // An Operation wait skips the frame check, so it can resume in the frame it began if
            // its predicate already holds.
            if (task.Wait == WaitKind::Until && !nextFrame) return false;
            try {
                return !task.Predicate || task.Predicate();
            } catch (const std::exception& e) {
                CommonLogger::LogException(e);
                // Returning false with Failed set makes RunDue finish the task instead of resuming
                // it.
                task.Failed = true;
                return false;
            }
    }
    return false;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    std::coroutine_handle<> leaf = task.Leaf;
    // The old wait is cleared before resuming, not after, because the next awaitable fills in the
    // same fields while resume runs.
    task.Predicate = nullptr;
    task.Wait = WaitKind::Frame;
    task.Running = true;
    leaf.resume();
    task.Running = false;
    if (task.Root.done() || task.Failed || task.StopRequested) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    if (task.Finished) return;
    task.Finished = true;
    _byId.erase(task.Id);
    if (task.Owner != nullptr) {
        if (task.IsInvoke) {
            --task.Owner->_invokeCount;
        } else {
            --task.Owner->_routineCount;
        }
    }
    task.Predicate = nullptr;
    // Destroying the frame runs the routine's destructors, which may start or stop
    // other routines; the task is already out of every index by then.
    Routine::Handle root = std::exchange(task.Root, {});
    ++_finishedSlots;
    if (root) root.destroy();
    // Erasing slots during a pass would shift the indexes RunDue is using, so the outermost pass
    // compacts at its end.
    if (_iterating == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (_finishedSlots == 0) return;
    std::erase_if(_tasks, [](const std::unique_ptr<RoutineTask>& t) { return t->Finished; });
    _finishedSlots = 0;
}

void RoutineScheduler::RunDue() {
    ++_iterating;
    std::int64_t frame = Time::FrameCount();
    // Routines started during the pass have already had their first run in Start, so the fixed
    // count leaves them for the next pass. Indexing stays valid when _tasks reallocates.
    std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *_tasks[i];
        if (task.Finished || task.Running) continue;
        if (IsDue(task, frame)) {
            Resume(task);
        } else if (task.Failed) {
            Finish(task);
        }
    }
    --_iterating;
    if (_iterating == 0) Compact();
}

void RoutineScheduler::RunEndOfFrame() {
    // Ids are taken up front, so a routine that waits for the end of the frame again is not
    // resumed twice in one call.
    std::vector<std::uint64_t> waiting;
    for (const auto& task : _tasks) {
        if (!task->Finished && task->Wait == WaitKind::EndOfFrame) waiting.push_back(task->Id);
    }
    ++_iterating;
    for (std::uint64_t id : waiting) {
        // An earlier routine in this loop may have stopped this one, so it is looked up again.
        auto it = _byId.find(id);
        if (it == _byId.end()) continue;
        RoutineTask& task = *it->second;
        if (task.Running || task.Wait != WaitKind::EndOfFrame) continue;
        Resume(task);
    }
    --_iterating;
    if (_iterating == 0) Compact();
}

void RoutineScheduler::Clear() {
    // Held above zero so that Finish leaves compacting to the end.
    ++_iterating;
    // Destroying a frame can start new routines (from destructors); keep going
    // until none is left.
    for (int round = 0; round < 8 && !_byId.empty(); ++round) {
        // Each round takes the tasks present now; the cap of 8 rounds keeps destructors that
        // always start another routine from looping forever.
        std::vector<std::uint64_t> ids;
        for (const auto& [id, task] : _byId)
            ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        for (std::uint64_t id : ids) {
            auto it = _byId.find(id);
            if (it != _byId.end()) Finish(*it->second);
        }
    }
    --_iterating;
    Compact();
}

}  // namespace pw::detail
