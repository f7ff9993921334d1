#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"

#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawnData.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Random.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

namespace GamePlay::Map::Rooms::Variables {

void DangerousRoom::Inject(Engine::Container& container) {
    BaseRoom::Inject(container);
    // Optional: a battle without enemies or pickups has no spawner for them.
    _enemiesSpawner = container.TryResolve<ISpawner<Entities::Enemies::Enemy>>();
    _resourcesSpawner = container.TryResolve<ISpawner<Entities::Resource::Resource>>();
}

void DangerousRoom::Initialize(const Data::RoomSpawnData& data) { BaseRoom::Initialize(data); }

void DangerousRoom::AddEnemies(const EnemyConfigs& enemyData) { _enemyData = enemyData; }

void DangerousRoom::AddResources(const ResourceCounts& resources) {
    for (const auto& [key, count] : resources) {
        // Captured by a named reference: clang 14 cannot capture a structured binding itself.
        auto found = std::find_if(_resources.begin(), _resources.end(),
                                  [&wanted = key](const auto& entry) { return entry.first == wanted; });
        if (found != _resources.end()) {
            found->second += count;
        } else {
            _resources.emplace_back(key, count);
        }
    }
}

void DangerousRoom::Activate() {
    BaseRoom::Activate();
    SpawnResources();
    SpawnEnemies();
}

void DangerousRoom::Deactivate() {
    ReturnSpawned();
    BaseRoom::Deactivate();
}

void DangerousRoom::OnDisable() {
    // While the scene is torn down everything goes at once; nothing is handed back.
    if (Owner().IsDestroyRequested()) return;
    ReturnSpawned();
}

void DangerousRoom::ReturnSpawned() {
    // What the character (or anything else) sent back already, or what has been handed to
    // another room since, is left alone: one hand-out goes back at most once.
    for (auto& handOut : _usedResourceHandOuts) handOut.Return();
    for (auto& handOut : _usedEnemyHandOuts) handOut.Return();
    _usedResourceHandOuts.clear();
    _usedEnemyHandOuts.clear();
    _usedEnemies.clear();
}

glm::vec3 DangerousRoom::GenerateRandomPosition() const {
    float length = GetLengthX(BORDER_OFFSET);
    float width = GetWidthZ(BORDER_OFFSET);
    const glm::vec3& local = GetTransform().LocalPosition;
    float x = Engine::Random::Range(local.x - length / 2, local.x + length / 2);
    float z = Engine::Random::Range(local.z - width / 2, local.z + width / 2);
    return {x, 0.5f, z};
}

void DangerousRoom::KeepResource(Engine::GameObject& resource) { _usedResourceHandOuts.emplace_back(resource); }

void DangerousRoom::KeepEnemy(Engine::GameObject& enemy) { _usedEnemyHandOuts.emplace_back(enemy); }

// Pickups join the corridor with their spawner; until then a dangerous room has none.
void DangerousRoom::SpawnResources() {}

void DangerousRoom::SpawnEnemies() {
    if (_enemyData.empty()) return;
    if (!_enemiesSpawner) {
        Engine::Log::Warning("Dangerous room '" + Owner().Name + "' has enemies to spawn but the battle has no enemy spawner");
        return;
    }
    for (const Entities::Enemies::Configs::BaseEnemyConfig* config : _enemyData) {
        if (!config) {
            Engine::Log::Error("Dangerous room '" + Owner().Name + "' has an enemy entry without a config: it is skipped");
            continue;
        }
        glm::vec3 position = GenerateRandomPosition();
        Entities::Enemies::Enemy* enemy = nullptr;
        try {
            enemy = _enemiesSpawner->Spawn(Entities::Enemies::Spawn::EnemySpawnData(
                Entities::Enemies::EnemyTypeName(config->Type()), position, config));
        } catch (const std::out_of_range& error) {
            // One enemy without a pool should not leave the rest of the room (and the corridor) unbuilt.
            Engine::Log::Error("Dangerous room '" + Owner().Name + "' could not spawn an enemy: " + error.what());
            continue;
        }
        if (!enemy) continue;
        _usedEnemies.push_back(enemy);
        KeepEnemy(enemy->Owner());
    }
}

} // namespace GamePlay::Map::Rooms::Variables
