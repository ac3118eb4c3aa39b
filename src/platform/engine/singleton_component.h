#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/type_name.h"
#include "platform/engine/weak_ref.h"

namespace pw {

namespace detail {
void LogNullSingleton(const std::string& typeName);
void LogDuplicateSingleton(const std::string& typeName);
}  // namespace detail

// Base of the controllers that exist once per run, reached with T::Instance().
// The component registers itself when it is created (just before its Awake); a
// destroyed instance reads as absent and the next Instance() looks it up again.
//
//     class GameController : public SingletonComponent<GameController> { ... };
template <class T>
class SingletonComponent : public Component {
public:
    // The registered instance; else the first live T in the loaded scenes, which
    // is then registered; else a warning and null.
    static T* Instance() {
        if (T* registered = _instance.Get()) return registered;
        if (T* found = GameObject::FindObjectOfType<T>()) {
            _instance.Reset(found);
            return found;
        }
        detail::LogNullSingleton(TypeName<T>());
        return nullptr;
    }

    static bool Exists() { return _instance.IsAlive(); }

    // The registered instance, or null without a warning: for the callers that
    // run with or without it.
    static T* TryInstance() { return _instance.Get(); }

    // Registers this component unless another live one is; then warns and keeps
    // the first.
    bool SetInstance() {
        T* self = static_cast<T*>(this);
        T* registered = _instance.Get();
        if (registered != nullptr && registered != self) {
            detail::LogDuplicateSingleton(TypeName<T>());
            return false;
        }
        _instance.Reset(self);
        return true;
    }

protected:
    void OnBeforeAwake() override { SetInstance(); }

private:
    static inline WeakRef<T> _instance;
};

}  // namespace pw
