#pragma once
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/ISpawner.h"
#include "Services/Factory/IFactoryProvider.h"

#include <vector>

namespace GamePlay::Entities::Enemies::Spawn {

// Hands out pooled enemies by type name, placed, turned to a random heading and set up with
// their config, and remembers every hand-out.
class EnemySpawner : public ISpawner<Enemy> {
public:
    explicit EnemySpawner(Services::Factory::IFactoryProvider<Enemy>& factoryProvider);

    const std::vector<Enemy*>& AllObject() const override { return _allObject; }
    /// The enemy of the request's pool, set up; listed again when a reused instance comes back.
    /// @warning A request that is not an `EnemySpawnData` throws std::bad_cast before any pool is
    /// touched; a key without a pool is the provider's std::out_of_range. A request without a
    /// config, or a pool that gives no enemy, spawns nothing (null, with an error logged).
    Enemy* Spawn(const BaseSpawnData& spawnData) override;

    /// A yaw about the vertical axis of a whole number of degrees from -180 to 179.
    static glm::quat RandomHeading();

private:
    Services::Factory::IFactoryProvider<Enemy>& _factoryProvider;
    Engine::IFactory<Enemy>* _factory = nullptr;
    std::vector<Enemy*> _allObject;
};

} // namespace GamePlay::Entities::Enemies::Spawn
