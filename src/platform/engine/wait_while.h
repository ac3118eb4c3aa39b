#pragma once

#include <functional>
#include <utility>

#include "platform/engine/routine.h"
#include "platform/engine/routine_suspend.h"

namespace pw {

// Goes straight on when the condition no longer holds; otherwise checks it once per
// frame from the next frame on.
struct WaitWhile {
    std::function<bool()> Condition;
    explicit WaitWhile(std::function<bool()> condition) : Condition(std::move(condition)) {}
    bool await_ready() const { return !Condition || !Condition(); }
    void await_suspend(Routine::Handle handle) {
        detail::Suspend(handle, detail::WaitKind::Until, 0.0,
                        [c = std::move(Condition)] { return !c(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace pw
