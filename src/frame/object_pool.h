#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/pool_behaviour.h"
#include "frame/pool_object.h"
#include "frame/prefab.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class GameObject;

// Keeps the objects made from one template and hands them out again instead of
// making and destroying them. The pool only grows; its objects live as long as
// their scene. Objects in the pool wait under the pool's parent (or at the top
// of the scene).
class ObjectPool {
public:
    ObjectPool(Prefab prefab, int initialSize, GameObject* parent,
               PoolBehaviour behaviour = PoolBehaviour::Deactivate);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A new, inactive, empty object for pooled objects to wait in.
    static GameObject& CreatePoolContainer(GameObject& containerParent, const std::string& name);

    GameObject& GetObject();
    GameObject& GetObject(bool& instantiated);
    // Re-parented under `parent`, keeping its local placement.
    GameObject& GetObject(GameObject* parent);
    GameObject& GetObject(GameObject* parent, bool& instantiated);
    template <class T>
    T* GetObject(GameObject* parent = nullptr) {
        bool instantiated = false;
        return GetObject(parent, instantiated).GetComponent<T>();
    }
    template <class T>
    T* GetObject(GameObject* parent, bool& instantiated) {
        return GetObject(parent, instantiated).GetComponent<T>();
    }

    void ReturnObjectToPool(PoolObject& marker);
    // Through the object's marker; an object no pool made is left alone (warning).
    static void ReturnObjectToPool(GameObject& object);
    void ReturnAllObjectsToPool();

    int Count() const;
    int CountInPool() const;

private:
    PoolObject& Make();
    void PutInPool(PoolObject& marker);

    Prefab _prefab;
    std::vector<WeakRef<PoolObject>> _objects;
    WeakRef<GameObject> _parent;
    bool _hasParent = false;
    PoolBehaviour _behaviour;
    std::shared_ptr<ObjectPool*> _self;
};

}  // namespace pw
