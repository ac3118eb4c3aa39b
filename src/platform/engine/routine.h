#pragma once

#include <coroutine>
#include <utility>

namespace pw {

namespace detail {
struct RoutineTask;
}

// A routine: a C++20 coroutine run by the frame loop for a component.
//
//     Routine Blink() {
//         co_await WaitForSeconds(1);
//         co_await WaitUntil([this] { return _ready; });
//         co_await Fade();  // another routine, run to its end inside this one
//     }
//     StartRoutine(Blink());
//
// A Routine does nothing until it is started (or awaited by a running routine).
// Member functions make the safest routines: a lambda coroutine's captures die
// with the lambda object, not with the routine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineTask* Task = nullptr;
        std::coroutine_handle<> Continuation;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> finished) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    bool IsValid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine from a running routine runs it in place.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

}  // namespace pw
