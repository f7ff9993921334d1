/*
 * Remembers an instance together with its hand-out count at that moment, and lets a return through
 * only while the two still belong together.
 */
#include "Services/ObjectPool/HandOut.h"

#include "engine/Scene/GameObject.h"

namespace Services::ObjectPool {

HandOut::HandOut(Engine::GameObject& instance) : _instance(instance) {
    if (PoolDestroyable* destroyable = instance.GetComponent<PoolDestroyable>()) {
        _destroyable = Engine::ObjectRef<PoolDestroyable>(destroyable);
        _handOutCount = destroyable->HandOutCount();
    }
}

bool HandOut::IsHeld() const {
    Engine::GameObject* instance = _instance.Get();
    PoolDestroyable* destroyable = _destroyable.Get();
    if (!instance || !destroyable || instance->IsDestroyRequested()) return false;
    if (!destroyable->HasPool()) return true;
    // With 3 remembered, a return and a new hand-out make the count 4, so the old holder fails
    // here although the instance is out again.
    return destroyable->IsHandedOut() && destroyable->HandOutCount() == _handOutCount;
}

bool HandOut::Return() {
    if (!IsHeld()) return false;
    _destroyable->DestroyObject();
    return true;
}

} // namespace Services::ObjectPool
