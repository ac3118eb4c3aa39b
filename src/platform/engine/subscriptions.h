#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/event.h"

namespace pw {

// The handlers a component has put on other objects' events. Clear (or the
// destructor) removes them all, whether or not those objects still live.
//
//     _subscriptions.Add(game.OnLevelCompleted, [this] { Refresh(); });
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    template <class... Args>
    void Add(Event<Args...>& event, typename Event<Args...>::Handler handler) {
        _disconnects.push_back(event.Connect(std::move(handler)));
    }

    void Clear() {
        std::vector<std::function<void()>> disconnects = std::move(_disconnects);
        _disconnects.clear();
        for (auto& disconnect : disconnects)
            disconnect();
    }

    bool Empty() const { return _disconnects.empty(); }

private:
    std::vector<std::function<void()>> _disconnects;
};

}  // namespace pw
