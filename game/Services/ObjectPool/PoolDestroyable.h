#pragma once
#include "Services/ObjectPool/IDestroyable.h"

#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

namespace Services::ObjectPool {

class ObjectPool;

// Sits on a pooled instance's root; the instance returns itself through it.
class PoolDestroyable : public Engine::Component, public IDestroyable {
public:
    void Init(ObjectPool& pool);
    // Back to the pool; an object that belongs to no pool (or whose pool is gone) is destroyed.
    void DestroyObject() override;

    bool HasPool() const { return static_cast<bool>(_objectPool); }
    // Counts the hand-outs of this instance, so that a user can tell its own hand-out from a
    // later one to someone else.
    unsigned HandOutCount() const { return _handOutCount; }
    // Out with a user now (false while it waits in its pool).
    bool IsHandedOut() const { return _isHandedOut; }

private:
    friend class ObjectPool;
    void MarkHandedOut();
    void MarkReturned() { _isHandedOut = false; }

    Engine::ObjectRef<ObjectPool> _objectPool;
    unsigned _handOutCount = 0;
    bool _isHandedOut = false;
};

} // namespace Services::ObjectPool
