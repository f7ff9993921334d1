#pragma once
#include "Services/ObjectPool/ObjectPool.h"

#include "engine/Container/Factory.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

#include <typeinfo>

namespace Services::Factory {

// Hands out instances of one pool, seen through their component T.
template <typename T>
class PoolFactory : public Engine::IFactory<T> {
public:
    explicit PoolFactory(ObjectPool::ObjectPool& objectPool) : _objectPool(objectPool) {}

    // The pool's free element's component T. A template without T is a content fault: the
    // instance goes straight back and the caller gets null.
    T* Create() override {
        Engine::GameObject& instance = _objectPool.GetFreeElement();
        if (T* component = instance.GetComponent<T>()) return component;
        Engine::Log::Error("Pooled object '" + instance.Name + "' has no component " + typeid(T).name());
        _objectPool.TurnOffObject(instance);
        return nullptr;
    }

private:
    ObjectPool::ObjectPool& _objectPool;
};

} // namespace Services::Factory
