#pragma once
#include "engine/Container/Container.h"
#include "engine/Container/Factory.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Template.h"

namespace Installers {

// Makes one object from a template through the container, so that the new object and its
// children are injected at once, and hands back its component T.
template <typename T>
class BaseDiInstantiateFactory : public Engine::IFactory<T> {
public:
    explicit BaseDiInstantiateFactory(Engine::Container& container) : _container(container) {}

    virtual const Engine::Template& Origin() const = 0;

    T* Create() override {
        Engine::GameObject& object = _container.Instantiate(Origin());
        return object.GetComponentInChildren<T>(true);
    }

protected:
    Engine::Container& _container;
};

} // namespace Installers
