/*
 * Tracks one pending operation in a shared state block holding its progress, result and callbacks.
 * Complete ends it once and runs the callbacks registered so far; those added later run
 * immediately in OnCompleted. A routine can also await it, resuming on the same done flag.
 */
#include "platform/engine/async_operation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/routine_suspend.h"

namespace pw {

struct AsyncOperation::State {
    bool Done = false;
    bool Succeeded = true;
    float Progress = 0.0f;
    std::vector<std::function<void()>> Callbacks;
};

AsyncOperation::AsyncOperation() : _state(std::make_shared<State>()) {}

AsyncOperation AsyncOperation::Done(bool succeeded) {
    AsyncOperation op;
    op.Complete(succeeded);
    return op;
}

bool AsyncOperation::IsDone() const {
    return _state->Done;
}
float AsyncOperation::Progress() const {
    return _state->Done ? 1.0f : _state->Progress;
}
bool AsyncOperation::Succeeded() const {
    // The stored result starts as true, so the done flag is needed to keep a pending operation
    // from reading as succeeded.
    return _state->Done && _state->Succeeded;
}

void AsyncOperation::Complete(bool succeeded) {
    // The first result stands; a repeated call neither changes it nor runs callbacks again.
    if (_state->Done) return;
    _state->Done = true;
    _state->Succeeded = succeeded;
    _state->Progress = 1.0f;
    // Taken out of the state before running, so a callback that calls OnCompleted can't disturb
    // this loop; with Done already set, its callback runs at once.
    auto callbacks = std::move(_state->Callbacks);
    _state->Callbacks.clear();
    for (auto& callback : callbacks) {
        if (callback) callback();
    }
}

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (_state->Done) {
        callback();
        return;
    }
    _state->Callbacks.push_back(std::move(callback));
}

void AsyncOperation::await_suspend(Routine::Handle handle) const {
    // The condition holds its own reference to the state, which therefore outlives this object if
    // the wait does.
    detail::Suspend(handle, detail::WaitKind::Operation, 0.0,
                    [state = _state] { return state->Done; });
}

}  // namespace pw
