#pragma once
#include "Installers/IInstaller.h"

#include "engine/Container/Container.h"
#include "engine/Scene/Component.h"

#include <memory>
#include <vector>

namespace Installers {

// A scene's context: a child of the project container with the scene's own installers. Running
// it builds the project context if needed, installs the scene's bindings and injects every
// object of the scene. It runs by itself when it wakes up unless `AutoRun` is off (the boot
// scene runs its context by hand, after the intro bar was drawn once).
class SceneContext : public Engine::Component {
public:
    ~SceneContext() override;

    bool AutoRun = true;
    std::vector<std::unique_ptr<IInstaller>> Installers;

    void Run();
    bool HasRun() const { return _hasRun; }
    Engine::Container& Container() { return *_container; }

protected:
    void Awake() override;

private:
    std::unique_ptr<Engine::Container> _container;
    bool _hasRun = false;
};

} // namespace Installers
