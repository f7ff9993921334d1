#pragma once
#include "GamePlay/Entities/BaseSpawnData.h"

namespace GamePlay::Entities::Enemies {
namespace Configs {
class BaseEnemyConfig;
}

namespace Spawn {

// An enemy spawn request: the pool key (its type's name), the world position and the config the
// enemy is set up with.
class EnemySpawnData : public BaseSpawnData {
public:
    /// @warning `config` must outlive the spawned enemy's use of it (configs are content).
    EnemySpawnData(std::string key, const glm::vec3& position, const Configs::BaseEnemyConfig* config)
        : BaseSpawnData(std::move(key), position), _config(config) {}

    /// The config; null only for a faulty request, which the spawner refuses.
    const Configs::BaseEnemyConfig* Config() const { return _config; }

private:
    const Configs::BaseEnemyConfig* _config;
};

} // namespace Spawn
} // namespace GamePlay::Entities::Enemies
