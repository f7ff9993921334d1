#pragma once
#include "GamePlay/Entities/Character/Projectiles/BaseProjectile.h"
#include "GamePlay/ISpawner.h"
#include "Services/Factory/IFactoryProvider.h"

#include <vector>

namespace GamePlay::Entities::Character::Projectiles {

// Hands out pooled projectiles by kind name; the gun that fires one places it.
class ProjectileSpawner : public ISpawner<BaseProjectile> {
public:
    static constexpr std::size_t RESERVED_HAND_OUTS = 256;

    explicit ProjectileSpawner(Services::Factory::IFactoryProvider<BaseProjectile>& factoryProvider);

    const std::vector<BaseProjectile*>& AllObject() const override { return _allObject; }
    /// A projectile of the request's pool, listed again when a reused instance comes back; the
    /// request's position is not used. A key without a pool is the provider's std::out_of_range;
    /// a pool that gives nothing spawns nothing (null).
    BaseProjectile* Spawn(const BaseSpawnData& spawnData) override;

private:
    Services::Factory::IFactoryProvider<BaseProjectile>& _factoryProvider;
    Engine::IFactory<BaseProjectile>* _factory = nullptr;
    std::vector<BaseProjectile*> _allObject;
};

} // namespace GamePlay::Entities::Character::Projectiles
