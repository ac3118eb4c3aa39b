/*
 * Drives the game frame by frame and holds what the loop shares: hooks, pause and quit flags, and
 * a queue of posted work. RunFrame fixes the order of the steps, and other layers join in through
 * hooks that RunPhase selects by phase. Hooks and posted work run guarded, so when one throws, the
 * exception is logged and the others still run. Only the posted queue is locked; hooks and flags
 * must stay on one thread.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/routine_handle.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/services/common_logger.h"

namespace pw {

namespace {

struct Hook {
    std::uint64_t Id;
    FramePhase Phase;
    std::function<void()> Fn;
};

struct EngineState {
    std::vector<Hook> Hooks;
    std::vector<Hook> ResetHooks;
    // Starts at 1 because 0 marks an invalid token. Both hook lists draw from this counter, so an
    // Id names one hook and RemoveFrameHook can search both lists.
    std::uint64_t NextHookId = 1;
    bool Paused = false;
    bool QuitRequested = false;
    std::mutex PostedMutex;
    std::vector<std::function<void()>> Posted;
};

EngineState& State() {
    static EngineState state;
    return state;
}

void RunGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        CommonLogger::LogException(e);
    } catch (...) {
        CommonLogger::LogError("A frame step failed with an unknown exception");
    }
}

}  // namespace

void Engine::RunFrame(double deltaSeconds) {
    // The source moves first, so a clock that advances by frame deltas already shows the new time
    // to every later step.
    Clock::Source().OnFrame(deltaSeconds);
    Time::BeginFrame(deltaSeconds);
    DrainPosted();
    SceneManager::ProcessRequests();
    RunPhase(FramePhase::Input);
    detail::Lifecycle::RunStarts();
    detail::Lifecycle::RunUpdates();
    detail::Lifecycle::RunLateUpdates();
    detail::RoutineScheduler::Get().RunDue();
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);
    detail::RoutineScheduler::Get().RunEndOfFrame();
    detail::Lifecycle::FlushDestroys();
}

void Engine::RunPhase(FramePhase phase) {
    // Copy, so a hook may add or remove hooks.
    std::vector<std::function<void()>> hooks;
    // Because of the copy, a hook removed by an earlier one in the same phase still runs this
    // time, and a newly added one waits for the next run of the phase.
    for (const auto& hook : State().Hooks) {
        if (hook.Phase == phase) hooks.push_back(hook.Fn);
    }
    for (const auto& hook : hooks)
        RunGuarded(hook);
}

FrameHookToken Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    if (!hook) return {};
    FrameHookToken token{State().NextHookId++};
    State().Hooks.push_back({token.Id, phase, std::move(hook)});
    return token;
}

void Engine::RemoveFrameHook(FrameHookToken token) {
    std::erase_if(State().Hooks, [&](const Hook& h) { return h.Id == token.Id; });
    std::erase_if(State().ResetHooks, [&](const Hook& h) { return h.Id == token.Id; });
}

FrameHookToken Engine::AddResetHook(std::function<void()> hook) {
    if (!hook) return {};
    FrameHookToken token{State().NextHookId++};
    // The phase is only a filler; Reset runs these hooks without reading it.
    State().ResetHooks.push_back({token.Id, FramePhase::Input, std::move(hook)});
    return token;
}

void Engine::Pause(bool paused) {
    State().Paused = paused;
    detail::Lifecycle::BroadcastPause(paused);
}

void Engine::Quit() {
    if (State().QuitRequested) return;
    // Set before the broadcast, so a handler that calls Quit again returns at once instead of
    // starting a second broadcast.
    State().QuitRequested = true;
    detail::Lifecycle::BroadcastQuit();
}

bool Engine::IsQuitRequested() {
    return State().QuitRequested;
}

void Engine::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(State().PostedMutex);
    State().Posted.push_back(std::move(work));
}

void Engine::DrainPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(State().PostedMutex);
        // The queue is swapped out and run after the lock is released, because work that calls
        // Post would otherwise lock the same mutex twice. Work posted meanwhile waits for the next
        // drain.
        work.swap(State().Posted);
    }
    for (const auto& fn : work)
        RunGuarded(fn);
}

RoutineHandle Engine::StartRoutine(Routine routine) {
    return detail::RoutineScheduler::Get().Start(nullptr, std::move(routine), false);
}

void Engine::Reset() {
    // Scenes go first, so whatever their teardown starts or posts is cleared by the steps that
    // follow.
    SceneManager::UnloadAll();
    detail::RoutineScheduler::Get().Clear();
    detail::Lifecycle::Reset();
    {
        std::lock_guard lock(State().PostedMutex);
        // Pending work is dropped, not run.
        State().Posted.clear();
    }
    State().Paused = false;
    State().QuitRequested = false;
    Time::Reset(Clock::Realtime());
    // Copied so that a reset hook may add or remove hooks while the loop runs.
    auto hooks = State().ResetHooks;
    for (const auto& hook : hooks)
        RunGuarded(hook.Fn);
}

}  // namespace pw
