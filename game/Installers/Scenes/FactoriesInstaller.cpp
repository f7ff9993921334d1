#include "Installers/Scenes/FactoriesInstaller.h"

#include "GamePlay/Map/RoomSpawner.h"

#include "engine/Container/Container.h"

namespace Installers::Scenes {

using GamePlay::Map::Rooms::Base::BaseRoom;

FactoriesInstaller::FactoriesInstaller(Pools roomPools) : _roomPools(std::move(roomPools)) {}

void FactoriesInstaller::InstallBindings(Engine::Container& container) {
    // Enemies, pickups, projectiles and fields join here, in that order around the rooms, with
    // their own pools and spawners.
    BindRoom(container);
}

void FactoriesInstaller::BindRoom(Engine::Container& container) {
    container.Bind<Services::Factory::FactoryProvider<BaseRoom>>()
        .As<Services::Factory::IFactoryProvider<BaseRoom>>()
        .FromNew([pools = _roomPools](Engine::Container& c) { return CreateFactoryProvider<BaseRoom>(pools, c); });
    container.Bind<GamePlay::Map::RoomSpawner>()
        .As<GamePlay::ISpawner<BaseRoom>>()
        .FromNew([](Engine::Container& c) {
            return std::make_unique<GamePlay::Map::RoomSpawner>(
                c.Resolve<Services::Factory::IFactoryProvider<BaseRoom>>());
        });
}

} // namespace Installers::Scenes
