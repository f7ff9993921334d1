#pragma once
#include "engine/Core/Object.h"
#include "engine/Scene/Template.h"

#include <vector>

namespace Engine {
class Container;
class GameObject;
class Transform;
} // namespace Engine

namespace Services::ObjectPool {

// Reusable inactive instances of one template. Every instance it made is either handed out
// (active) or free (inactive, oldest first); the pool grows on demand, never shrinks and never
// destroys an instance. It is an `Engine::Object` only so that instances can tell when it is gone.
class ObjectPool : public Engine::Object {
public:
    // Makes `count` free instances at once. With a container, instances are injected before any
    // of them wakes up. The parent (null: the active scene's top level) must outlive the pool.
    ObjectPool(Engine::Template objectTemplate, int count, Engine::Transform* container,
               Engine::Container* diContainer = nullptr);

    // The oldest free instance, activated; a new one when none is free.
    Engine::GameObject& GetFreeElement();
    // Takes a handed-out instance back. A second return of the same instance is ignored with a
    // warning, so that one instance is never handed to two users.
    void TurnOffObject(Engine::GameObject& object);

private:
    void CreatePool(int count);
    Engine::GameObject& CreateObject(bool isActiveByDefault);
    bool HasFreeElement(Engine::GameObject*& element);

    Engine::Container* _diContainer;
    const Engine::Template _template;
    Engine::Transform* const _container;
    std::vector<Engine::ObjectRef<Engine::GameObject>> _includedPool;
    std::vector<Engine::ObjectRef<Engine::GameObject>> _excludedPool;
};

} // namespace Services::ObjectPool
