#include "GamePlay/Entities/Character/Projectiles/ProjectileSpawner.h"

#include "GamePlay/Entities/BaseSpawnData.h"

namespace GamePlay::Entities::Character::Projectiles {

ProjectileSpawner::ProjectileSpawner(Services::Factory::IFactoryProvider<BaseProjectile>& factoryProvider)
    : _factoryProvider(factoryProvider) {
    // Room for many fans, so that firing does not grow the list.
    _allObject.reserve(RESERVED_HAND_OUTS);
}

BaseProjectile* ProjectileSpawner::Spawn(const BaseSpawnData& spawnData) {
    _factory = &_factoryProvider.Provide(spawnData.Key());
    BaseProjectile* projectile = _factory->Create();
    if (!projectile) return nullptr;
    _allObject.push_back(projectile);
    return projectile;
}

} // namespace GamePlay::Entities::Character::Projectiles
