/*
 * Turns a spawn request into a placed enemy: the request's key picks the factory, the factory
 * gives the enemy, and Initialize sets its config, position and heading.
 */
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawner.h"

#include "GamePlay/Entities/Enemies/Spawn/EnemySpawnData.h"

#include "engine/Core/Log.h"
#include "engine/Platform/Random.h"

#include <glm/gtc/quaternion.hpp>

#include <typeinfo>

namespace GamePlay::Entities::Enemies::Spawn {

EnemySpawner::EnemySpawner(Services::Factory::IFactoryProvider<Enemy>& factoryProvider)
    : _factoryProvider(factoryProvider) {}

glm::quat EnemySpawner::RandomHeading() {
    // Whole degrees from -180 to 179: the upper end is not drawn, and 180 would repeat -180.
    int yaw = Engine::Random::Range(-180, 180);
    return glm::angleAxis(glm::radians(static_cast<float>(yaw)), glm::vec3(0.0f, 1.0f, 0.0f));
}

Enemy* EnemySpawner::Spawn(const BaseSpawnData& spawnData) {
    // A request of another type throws std::bad_cast here.
    const auto& enemyData = dynamic_cast<const EnemySpawnData&>(spawnData);
    // Checked before the factory is asked, so a refused request takes no enemy.
    if (!enemyData.Config()) {
        Engine::Log::Error("An enemy of the pool '" + enemyData.Key() + "' was asked for without a config: none is spawned");
        return nullptr;
    }
    _factory = &_factoryProvider.Provide(enemyData.Key());
    Enemy* enemy = _factory->Create();
    if (!enemy) {
        Engine::Log::Error("The pool '" + enemyData.Key() + "' holds no enemy: none is spawned");
        return nullptr;
    }
    enemy->Initialize(*enemyData.Config(), enemyData.Position(), RandomHeading());
    _allObject.push_back(enemy);
    return enemy;
}

} // namespace GamePlay::Entities::Enemies::Spawn
