#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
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

// Refers to a started routine; inert once it has ended or been stopped.
struct RoutineHandle {
    std::uint64_t Id = 0;

    bool IsRunning() const;
    void Stop() const;
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
enum class WaitKind { Frame, GameTime, UnscaledTime, Realtime, EndOfFrame, Until, Operation };
void Suspend(Routine::Handle handle, WaitKind kind, double until,
             std::function<bool()> predicate = {});
}  // namespace detail

// Resumes once `seconds` of game time have passed, and never in the same frame.
struct WaitForSeconds {
    double Seconds;
    explicit WaitForSeconds(double seconds) : Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Like WaitForSeconds but in real time, unaffected by time scale and pauses.
struct WaitForSecondsRealtime {
    double Seconds;
    explicit WaitForSecondsRealtime(double seconds) : Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes after rendering, at the end of the current frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const {
        detail::Suspend(handle, detail::WaitKind::EndOfFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Resumes in the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const {
        detail::Suspend(handle, detail::WaitKind::Frame, 0.0);
    }
    void await_resume() const noexcept {}
};

// Goes straight on when the condition already holds; otherwise checks it once per
// frame from the next frame on.
struct WaitUntil {
    std::function<bool()> Condition;
    explicit WaitUntil(std::function<bool()> condition) : Condition(std::move(condition)) {}
    bool await_ready() const { return !Condition || Condition(); }
    void await_suspend(Routine::Handle handle) {
        detail::Suspend(handle, detail::WaitKind::Until, 0.0, std::move(Condition));
    }
    void await_resume() const noexcept {}
};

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
