#pragma once

namespace Engine {
class Container;
}

namespace Installers {

// One step of a context's wiring: it adds its bindings to the container being built.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Engine::Container& container) = 0;
};

} // namespace Installers
