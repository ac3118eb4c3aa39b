#pragma once

#include <functional>
#include <memory>

#include "platform/engine/routine.h"

namespace pw {

// A piece of work that finishes on a later frame (a scene load, a bundle opening).
// Copies share one state. Routines can `co_await` it.
class AsyncOperation {
public:
    AsyncOperation();
    static AsyncOperation Done(bool succeeded = true);

    bool IsDone() const;
    // 0..1; 1 once done.
    float Progress() const;
    // False when the work failed (the operation is still done, so waits end).
    bool Succeeded() const;

    // Marks done and calls the completion callbacks (once).
    void Complete(bool succeeded = true);
    // Called once when done; at once if already done.
    void OnCompleted(std::function<void()> callback);

    bool await_ready() const { return IsDone(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace pw
