#pragma once
#include "Services/ObjectPool/IDestroyable.h"

#include "engine/Scene/Component.h"
#include "engine/Scene/Object.h"

namespace Services::ObjectPool {

class ObjectPool;

// Sits on a pooled instance's root; the instance returns itself through it.
class PoolDestroyable : public Engine::Component, public IDestroyable {
public:
    void Init(ObjectPool& pool);
    // Back to the pool; an object that belongs to no pool (or whose pool is gone) is destroyed.
    void DestroyObject() override;

private:
    Engine::ObjectRef<ObjectPool> _objectPool;
};

} // namespace Services::ObjectPool
