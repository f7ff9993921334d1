/*
 * Turns the pool lists into container bindings, in pairs: a factory provider built from a list,
 * and a spawner that resolves that provider through its interface. `InstallBindings` chooses which
 * pairs to bind, and an empty list leaves its pair out, except for rooms, which are bound
 * regardless. The lists come from the constructor and the setters, so a setter has to be called
 * before `InstallBindings`; the bindings copy the lists and do not see later changes.
 */
#include "Installers/Scenes/FactoriesInstaller.h"

#include "GamePlay/Entities/Character/Projectiles/FieldSpawner.h"
#include "GamePlay/Entities/Character/Projectiles/ProjectileSpawner.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawner.h"
#include "GamePlay/Entities/Resource/ResourceSpawner.h"
#include "GamePlay/Map/RoomSpawner.h"

#include "engine/Container/Container.h"

namespace Installers::Scenes {

using GamePlay::Entities::Enemies::Enemy;
using GamePlay::Map::Rooms::Base::BaseRoom;

// Leaves `_enemyPools` empty, which is what makes `InstallBindings` skip the enemy bindings.
FactoriesInstaller::FactoriesInstaller(Pools roomPools) : _roomPools(std::move(roomPools)) {}

FactoriesInstaller::FactoriesInstaller(Pools enemyPools, Pools roomPools)
    : _enemyPools(std::move(enemyPools)), _roomPools(std::move(roomPools)) {}

void FactoriesInstaller::InstallBindings(Engine::Container& container) {
    // Enemies and pickups before rooms: a dangerous room takes their spawners when it is injected.
    if (!_enemyPools.empty()) BindEnemy(container);
    if (!_resourcePools.empty()) BindResource(container);
    // Bound without an emptiness check: with no room pools the provider is still made, just with
    // no factories in it.
    BindRoom(container);
    if (!_fieldPools.empty()) BindField(container);
    if (!_projectilePools.empty()) BindProjectile(container);
}

void FactoriesInstaller::BindEnemy(Engine::Container& container) {
    // The lambda holds its own copy of the list, so it does not reach back into this installer
    // when it runs. Only the pointers are copied, so the pools themselves must still exist at that
    // moment.
    container.Bind<Services::Factory::FactoryProvider<Enemy>>()
        .As<Services::Factory::IFactoryProvider<Enemy>>()
        .FromNew([pools = _enemyPools](Engine::Container& c) { return CreateFactoryProvider<Enemy>(pools, c); })
        // Filled while the scene is installed, so that no enemy is made during play.
        .NonLazy();
    // The spawner asks for the provider by its interface, so it depends on the `As` of the binding
    // above. It is not marked `NonLazy` itself; the costly part, filling the pools, belongs to the
    // provider.
    container.Bind<GamePlay::Entities::Enemies::Spawn::EnemySpawner>()
        .As<GamePlay::ISpawner<Enemy>>()
        .FromNew([](Engine::Container& c) {
            return std::make_unique<GamePlay::Entities::Enemies::Spawn::EnemySpawner>(
                c.Resolve<Services::Factory::IFactoryProvider<Enemy>>());
        });
}

void FactoriesInstaller::BindResource(Engine::Container& container) {
    using GamePlay::Entities::Resource::Resource;
    using GamePlay::Entities::Resource::ResourceSpawner;
    container.Bind<Services::Factory::FactoryProvider<Resource>>()
        .As<Services::Factory::IFactoryProvider<Resource>>()
        .FromNew([pools = _resourcePools](Engine::Container& c) { return CreateFactoryProvider<Resource>(pools, c); })
        // Filled while the scene is installed, so that no pickup is made during play.
        .NonLazy();
    container.Bind<ResourceSpawner>().As<GamePlay::ISpawner<Resource>>().FromNew([](Engine::Container& c) {
        return std::make_unique<ResourceSpawner>(c.Resolve<Services::Factory::IFactoryProvider<Resource>>());
    });
}

void FactoriesInstaller::BindRoom(Engine::Container& container) {
    // The one provider here without `NonLazy`: the room pools are filled when something first
    // resolves it, for example the room spawner below.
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

void FactoriesInstaller::BindField(Engine::Container& container) {
    using GamePlay::Entities::Character::Spell::FieldsSpell::BaseField;
    // `NonLazy` makes the field pools fill during installation, like those of enemies and pickups,
    // so the first cast does not pay for it.
    container.Bind<Services::Factory::FactoryProvider<BaseField>>()
        .As<Services::Factory::IFactoryProvider<BaseField>>()
        .FromNew([pools = _fieldPools](Engine::Container& c) { return CreateFactoryProvider<BaseField>(pools, c); })
        .NonLazy();
    container.Bind<GamePlay::Entities::Character::Projectiles::FieldSpawner>()
        .As<GamePlay::ISpawner<BaseField>>()
        .FromNew([](Engine::Container& c) {
            return std::make_unique<GamePlay::Entities::Character::Projectiles::FieldSpawner>(
                c.Resolve<Services::Factory::IFactoryProvider<BaseField>>());
        });
}

void FactoriesInstaller::BindProjectile(Engine::Container& container) {
    using GamePlay::Entities::Character::Projectiles::BaseProjectile;
    using GamePlay::Entities::Character::Projectiles::ProjectileSpawner;
    // Two pools with different keys give two factories, in list order. If both had the same key,
    // `CreateFactoryProvider` would throw, and because of `NonLazy` that shows up while the scene
    // is installed, not at the first shot.
    container.Bind<Services::Factory::FactoryProvider<BaseProjectile>>()
        .As<Services::Factory::IFactoryProvider<BaseProjectile>>()
        .FromNew([pools = _projectilePools](Engine::Container& c) { return CreateFactoryProvider<BaseProjectile>(pools, c); })
        // Filled while the scene is installed, so that a fan makes no projectile.
        .NonLazy();
    container.Bind<ProjectileSpawner>().As<GamePlay::ISpawner<BaseProjectile>>().FromNew([](Engine::Container& c) {
        return std::make_unique<ProjectileSpawner>(c.Resolve<Services::Factory::IFactoryProvider<BaseProjectile>>());
    });
}

} // namespace Installers::Scenes
