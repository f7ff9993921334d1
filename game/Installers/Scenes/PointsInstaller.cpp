/*
 * Binds a concrete type with no interface, so its users have to resolve `CheckPoints` itself.
 */
#include "Installers/Scenes/PointsInstaller.h"

#include "GamePlay/GameModes/CheckPoints.h"

#include "engine/Container/Container.h"

namespace Installers::Scenes {

void PointsInstaller::InstallBindings(Engine::Container& container) {
    container.Bind<GamePlay::GameModes::CheckPoints>().NonLazy();
}

} // namespace Installers::Scenes
