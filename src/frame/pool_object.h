#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class CanvasGroup;
class ObjectPool;

// The marker on every object a pool made.
class PoolObject : public Component {
public:
    bool IsInPool = false;
    WeakRef<CanvasGroup> Group;  // Transparent pools only

    // The owning pool; null once that pool is gone.
    ObjectPool* Pool() const {
        std::shared_ptr<ObjectPool*> pool = _pool.lock();
        return pool ? *pool : nullptr;
    }

private:
    friend class ObjectPool;
    std::weak_ptr<ObjectPool*> _pool;
};

}  // namespace pw
