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

    // The template every call instantiates.
    virtual const Engine::Template& Origin() const = 0;

    // Null when the template has no T (the object is made all the same).
    T* Create() override {
        Engine::GameObject& made = _container.Instantiate(Origin());
        return made.template GetComponentInChildren<T>(true);
    }

protected:
    Engine::Container& _container;
};

} // namespace Installers
