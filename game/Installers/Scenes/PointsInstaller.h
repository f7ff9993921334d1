#pragma once
#include "Installers/IInstaller.h"

namespace Installers::Scenes {

// The battle's respawn point holder, made at once: the character and the safety rooms take it
// when they are injected.
class PointsInstaller : public IInstaller {
public:
    void InstallBindings(Engine::Container& container) override;
};

} // namespace Installers::Scenes
