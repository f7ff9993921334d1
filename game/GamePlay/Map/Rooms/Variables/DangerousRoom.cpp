#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"

#include "engine/Container/Container.h"
#include "engine/Platform/Random.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>

namespace GamePlay::Map::Rooms::Variables {

void DangerousRoom::Inject(Engine::Container& container) {
    BaseRoom::Inject(container);
    // Optional: a battle without enemies or pickups has no spawner for them.
    _enemiesSpawner = container.TryResolve<ISpawner<Entities::Enemies::Enemy>>();
    _resourcesSpawner = container.TryResolve<ISpawner<Entities::Resource::Resource>>();
}

void DangerousRoom::Initialize(const Data::RoomSpawnData& data) { BaseRoom::Initialize(data); }

void DangerousRoom::AddEnemies(const EnemyConfigs& enemyData) { _enemyData = &enemyData; }

void DangerousRoom::AddResources(const ResourceCounts& resources) {
    for (const auto& [key, count] : resources) {
        auto found = std::find_if(_resources.begin(), _resources.end(), [&](const auto& entry) { return entry.first == key; });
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
    for (auto& handOut : _usedResourceHandOuts) handOut.Return();
    for (auto& handOut : _usedEnemyHandOuts) handOut.Return();
    _usedResourceHandOuts.clear();
    _usedEnemyHandOuts.clear();
    _usedEnemies.clear();
    BaseRoom::Deactivate();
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

// Pickups and enemies join the corridor with their spawners; until then a dangerous room
// activates empty.
void DangerousRoom::SpawnResources() {}

void DangerousRoom::SpawnEnemies() {}

} // namespace GamePlay::Map::Rooms::Variables
