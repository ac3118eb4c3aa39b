/*
 * Serves objects from a list of weak references to their markers: Make builds one and parks it
 * through PutInPool, GetObject takes the first parked one or makes another, and returning parks it
 * again. Visibility and IsInPool are switched together, so the flag tells whether an object is
 * free. Markers link weakly to _self, which lets the static return find the owning pool.
 */
#include "frame/object_pool.h"

#include <fmt/format.h>

#include "platform/engine/game_object.h"
#include "platform/services/common_logger.h"
#include "platform/ui/canvas_group.h"

namespace pw {

ObjectPool::ObjectPool(Prefab prefab, int initialSize, GameObject* parent, PoolBehaviour behaviour)
    : _prefab(std::move(prefab)),
      _parent(parent),
      _hasParent(parent != nullptr),
      _behaviour(behaviour),
      _self(std::make_shared<ObjectPool*>(this)) {
    // Objects made up front start out parked, ready for the first requests.
    for (int i = 0; i < initialSize; ++i)
        Make();
}

// Objects can outlive the pool; with the shared cell cleared, their markers' Pool() gives null
// rather than a dangling address.
ObjectPool::~ObjectPool() {
    *_self = nullptr;
}

GameObject& ObjectPool::CreatePoolContainer(GameObject& containerParent, const std::string& name) {
    GameObject& container = GameObject::Create(name, &containerParent);
    container.SetActive(false);
    return container;
}

PoolObject& ObjectPool::Make() {
    GameObject& object = _prefab.Instantiate(_parent.Get());
    PoolObject& marker = object.AddComponent<PoolObject>();
    marker._pool = _self;
    if (_behaviour == PoolBehaviour::Transparent) {
        CanvasGroup* group = object.GetComponent<CanvasGroup>();
        // A group the prefab already has is reused; the marker keeps it, so later switches need no
        // lookup.
        if (group == nullptr) group = &object.AddComponent<CanvasGroup>();
        marker.Group.Reset(group);
    }
    // Entries are never removed, so destroyed objects leave empty references that the loops must
    // skip.
    _objects.emplace_back(&marker);
    PutInPool(marker);
    return marker;
}

void ObjectPool::PutInPool(PoolObject& marker) {
    GameObject& object = marker.Owner();
    // Local placement is kept; parent-relative placement is what layouts set.
    GameObject* parent = _parent.Get();
    // _hasParent tells a pool made without a parent, where null is intended, from one whose parent
    // was destroyed. In the second case the object stays where it is.
    if (_hasParent && parent == nullptr) parent = object.Parent();  // the parent went first
    if (object.Parent() != parent) object.SetParent(parent);
    if (_behaviour == PoolBehaviour::Transparent) {
        if (CanvasGroup* group = marker.Group.Get()) {
            group->Alpha = 0.0f;
            group->Interactable = false;
            group->BlocksRaycasts = false;
        }
    } else {
        object.SetActive(false);
    }
    marker.IsInPool = true;
}

GameObject& ObjectPool::GetObject() {
    bool instantiated = false;
    return GetObject(nullptr, instantiated);
}

GameObject& ObjectPool::GetObject(bool& instantiated) {
    return GetObject(nullptr, instantiated);
}

GameObject& ObjectPool::GetObject(GameObject* parent) {
    bool instantiated = false;
    return GetObject(parent, instantiated);
}

GameObject& ObjectPool::GetObject(GameObject* parent, bool& instantiated) {
    instantiated = false;
    PoolObject* found = nullptr;
    // Scans in creation order. With three objects made and only the first in use, the second is
    // handed out.
    for (const WeakRef<PoolObject>& marker : _objects) {
        PoolObject* m = marker.Get();
        if (m != nullptr && m->IsInPool) {
            found = m;
            break;
        }
    }
    if (found == nullptr) {
        found = &Make();
        instantiated = true;
    }
    GameObject& object = found->Owner();
    if (_behaviour == PoolBehaviour::Transparent) {
        if (CanvasGroup* group = found->Group.Get()) {
            group->Alpha = 1.0f;
            group->Interactable = true;
            group->BlocksRaycasts = true;
        }
    } else {
        object.SetActive(true);
    }
    found->IsInPool = false;
    // Without a requested parent the object stays where it waited.
    if (parent != nullptr) object.SetParent(parent);
    return object;
}

void ObjectPool::ReturnObjectToPool(PoolObject& marker) {
    PutInPool(marker);
}

void ObjectPool::ReturnObjectToPool(GameObject& object) {
    PoolObject* marker = object.GetComponent<PoolObject>();
    ObjectPool* pool = marker != nullptr ? marker->Pool() : nullptr;
    // A missing marker and a destroyed pool both end up here, and the object is left untouched.
    if (pool == nullptr) {
        CommonLogger::LogWarn(fmt::format(
            "[ObjectPool] ReturnToPool: {} does not belong to any pool.", object.Name()));
        return;
    }
    pool->ReturnObjectToPool(*marker);
}

void ObjectPool::ReturnAllObjectsToPool() {
    // Objects already parked pass through again, which leaves them parked.
    for (const WeakRef<PoolObject>& marker : _objects) {
        if (PoolObject* m = marker.Get()) PutInPool(*m);
    }
}

int ObjectPool::Count() const {
    int count = 0;
    // Destroyed objects are not counted, so Count() minus CountInPool() is the number in use.
    for (const WeakRef<PoolObject>& marker : _objects)
        count += marker ? 1 : 0;
    return count;
}

int ObjectPool::CountInPool() const {
    int count = 0;
    for (const WeakRef<PoolObject>& marker : _objects) {
        if (PoolObject* m = marker.Get(); m != nullptr && m->IsInPool) ++count;
    }
    return count;
}

}  // namespace pw
