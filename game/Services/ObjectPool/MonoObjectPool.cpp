/*
 * Builds an entry's pool on first use and gives back that same pool on later calls.
 */
#include "Services/ObjectPool/MonoObjectPool.h"

namespace Services::ObjectPool {

MonoObjectPool::MonoObjectPool(std::string key, Engine::Template objectTemplate, bool isUsedDiContainer,
                               int startCount, Engine::Transform* container)
    : _key(std::move(key)),
      _template(std::move(objectTemplate)),
      _isUsedDiContainer(isUsedDiContainer),
      _startCount(startCount),
      _container(container) {}

ObjectPool& MonoObjectPool::GetObjectPool(Engine::Container& diContainer) {
    // Only the first call's container matters: the pool keeps its address for instances made
    // later, and a different container passed afterwards is not looked at.
    if (!_objectPool) {
        _objectPool = std::make_unique<ObjectPool>(_template, _startCount, _container,
                                                   _isUsedDiContainer ? &diContainer : nullptr);
    }
    return *_objectPool;
}

} // namespace Services::ObjectPool
