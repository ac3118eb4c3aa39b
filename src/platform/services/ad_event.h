#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace pw {

// A callback list of the ads SDK. The SDK raises it from its own thread, so
// adding, removing and raising are locked: once Remove (or Clear) returns, the
// handler is not running on any thread and will not be called again.
template <typename... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    // Returns an id for Remove.
    int Add(Handler handler) {
        std::lock_guard lock(_mutex);
        int id = _nextId++;
        _handlers.emplace_back(id, std::move(handler));
        return id;
    }
    int operator+=(Handler handler) { return Add(std::move(handler)); }

    void Remove(int id) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        _handlers.clear();
    }

    bool HasHandlers() const {
        std::lock_guard lock(_mutex);
        return !_handlers.empty();
    }

    // Calls the handlers in the order they were added, under the lock (it is
    // re-entrant, so a handler may add or remove handlers).
    void Raise(Args... args) const {
        std::lock_guard lock(_mutex);
        auto handlers = _handlers;
        for (const auto& [id, handler] : handlers) {
            if (handler) handler(args...);
        }
    }

private:
    mutable std::recursive_mutex _mutex;
    std::vector<std::pair<int, Handler>> _handlers;
    int _nextId = 1;
};

}  // namespace pw
