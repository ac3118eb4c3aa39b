#pragma once

#include <memory>

namespace pw {

// Base of everything the engine creates and destroys (game objects, components).
// Its life token expires when the object is really destroyed, which is what weak
// references, tweens, routines and singletons check instead of holding pointers.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<const void> LifeToken() const { return _life; }

private:
    std::shared_ptr<const int> _life;
};

}  // namespace pw
