/*
 * Ties an instance to its pool and routes its removal: back to the pool while that exists,
 * otherwise to destruction.
 */
#include "Services/ObjectPool/PoolDestroyable.h"

#include "Services/ObjectPool/ObjectPool.h"

#include "engine/Scene/GameObject.h"

namespace Services::ObjectPool {

void PoolDestroyable::Init(ObjectPool& pool) { _objectPool = Engine::ObjectRef<ObjectPool>(pool); }

void PoolDestroyable::MarkHandedOut() {
    // Raised on a hand-out but not on a return, so the next user's number differs from the last
    // one's.
    ++_handOutCount;
    _isHandedOut = true;
}

void PoolDestroyable::DestroyObject() {
    if (ObjectPool* pool = _objectPool.Get()) {
        pool->TurnOffObject(Owner());
        return;
    }
    Engine::GameObject::Destroy(Owner());
}

} // namespace Services::ObjectPool
