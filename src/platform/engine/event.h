#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pw {

// Returned by Event::operator+= to unsubscribe later.
struct EventToken {
    std::uint64_t Id = 0;
    bool IsValid() const { return Id != 0; }
    bool operator==(const EventToken&) const = default;
};

// Multicast callback list. Handlers may subscribe or unsubscribe (themselves or
// others) while the event is being raised: removed handlers are not called again,
// handlers added during a raise are called from the next raise on.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event& other) : _state(std::make_shared<State>()) { CopyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            auto fresh = std::make_shared<State>();
            _state = fresh;
            CopyFrom(other);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventToken operator+=(Handler handler) { return Subscribe(std::move(handler)); }
    void operator-=(EventToken token) { Unsubscribe(token); }

    EventToken Subscribe(Handler handler) {
        if (!handler) return {};
        EnsureState();
        EventToken token{_state->NextId++};
        _state->Entries.push_back({token.Id, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    // Subscribes and returns what unsubscribes again; it may be called after the
    // event itself is gone, and then does nothing.
    std::function<void()> Connect(Handler handler) {
        EventToken token = Subscribe(std::move(handler));
        if (!token.IsValid()) return [] {};
        std::weak_ptr<State> weak = _state;
        return [weak, id = token.Id] {
            std::shared_ptr<State> state = weak.lock();
            if (!state) return;
            for (auto& entry : state->Entries) {
                if (entry.Id == id) entry.Fn.reset();
            }
            if (state->Depth == 0) state->CompactNow();
        };
    }

    void Unsubscribe(EventToken token) {
        if (!_state || !token.IsValid()) return;
        for (auto& entry : _state->Entries) {
            if (entry.Id == token.Id) entry.Fn.reset();
        }
        Compact();
    }

    void Clear() {
        if (!_state) return;
        for (auto& entry : _state->Entries)
            entry.Fn.reset();
        Compact();
    }

    bool HasHandlers() const {
        if (!_state) return false;
        for (const auto& entry : _state->Entries) {
            if (entry.Fn) return true;
        }
        return false;
    }
    int HandlerCount() const {
        int count = 0;
        if (!_state) return 0;
        for (const auto& entry : _state->Entries)
            count += entry.Fn ? 1 : 0;
        return count;
    }

    // Raise. The state is held for the whole call, so a handler that destroys the
    // owner of this event does not pull the list out from under the loop.
    void operator()(Args... args) const {
        if (!_state) return;
        std::shared_ptr<State> state = _state;
        ++state->Depth;
        std::size_t count = state->Entries.size();
        struct DepthGuard {
            State& S;
            ~DepthGuard() {
                if (--S.Depth == 0) S.CompactNow();
            }
        } guard{*state};
        for (std::size_t i = 0; i < count && i < state->Entries.size(); ++i) {
            std::shared_ptr<Handler> fn = state->Entries[i].Fn;
            if (fn) (*fn)(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t Id;
        std::shared_ptr<Handler> Fn;
    };
    struct State {
        std::vector<Entry> Entries;
        std::uint64_t NextId = 1;
        int Depth = 0;
        void CompactNow() {
            std::erase_if(Entries, [](const Entry& e) { return !e.Fn; });
        }
    };

    void EnsureState() {
        if (!_state) _state = std::make_shared<State>();
    }
    void Compact() {
        if (_state->Depth == 0) _state->CompactNow();
    }
    void CopyFrom(const Event& other) {
        if (!other._state) return;
        _state->NextId = other._state->NextId;
        for (const auto& entry : other._state->Entries) {
            if (entry.Fn)
                _state->Entries.push_back({entry.Id, std::make_shared<Handler>(*entry.Fn)});
        }
    }

    std::shared_ptr<State> _state;
};

}  // namespace pw
