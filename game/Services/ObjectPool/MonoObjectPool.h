#pragma once
#include "Services/ObjectPool/ObjectPool.h"

#include "engine/Scene/Component.h"
#include "engine/Scene/Template.h"

#include <memory>
#include <string>

namespace Engine {
class Container;
class Transform;
} // namespace Engine

namespace Services::ObjectPool {

// One authored pool entry of the battle scene: its key, what it makes, how many at once, under
// which parent, and whether the instances go through the scene's container.
class MonoObjectPool : public Engine::Component {
public:
    MonoObjectPool(std::string key, Engine::Template objectTemplate, bool isUsedDiContainer, int startCount,
                   Engine::Transform* container);

    const std::string& Key() const { return _key; }
    // The entry's pool, made and filled on the first call; the container is used only when the
    // entry asks for injection.
    ObjectPool& GetObjectPool(Engine::Container& diContainer);

private:
    std::string _key;
    Engine::Template _template;
    bool _isUsedDiContainer;
    int _startCount;
    Engine::Transform* _container;
    std::unique_ptr<ObjectPool> _objectPool;
};

} // namespace Services::ObjectPool
