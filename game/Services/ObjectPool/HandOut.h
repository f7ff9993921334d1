#pragma once
#include "Services/ObjectPool/PoolDestroyable.h"

#include "engine/Core/Object.h"

namespace Engine {
class GameObject;
}

namespace Services::ObjectPool {

// One hand-out of a pooled instance, as the user that got it remembers it. A user that keeps
// instances for a while (a room its enemies and pickups) returns through this, so that an
// instance that already went back, or has since been handed to someone else, is left alone.
class HandOut {
public:
    explicit HandOut(Engine::GameObject& instance);

    Engine::GameObject* Instance() const { return _instance.Get(); }
    // Still this user's: alive, not being destroyed, and not returned since. An instance without
    // a `PoolDestroyable` is never held.
    bool IsHeld() const;
    // Sends the instance back (or destroys a pool-less one) when it is still held; true if it did.
    bool Return();

private:
    Engine::ObjectRef<Engine::GameObject> _instance;
    Engine::ObjectRef<PoolDestroyable> _destroyable;
    unsigned _handOutCount = 0;
};

} // namespace Services::ObjectPool
