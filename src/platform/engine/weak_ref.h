#pragma once

#include <memory>
#include <type_traits>

#include "platform/engine/object.h"

namespace pw {

// A non-owning reference to an engine object that reads as null once the object
// is destroyed, so callbacks and registries never touch freed memory.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) { Reset(object); }
    WeakRef(T& object) { Reset(&object); }

    void Reset(T* object = nullptr) {
        _object = object;
        if (object == nullptr) {
            _life.reset();
            return;
        }
        _life = static_cast<const Object*>(object)->LifeToken();
    }

    T* Get() const { return _object != nullptr && !_life.expired() ? _object : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    T* _object = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace pw
