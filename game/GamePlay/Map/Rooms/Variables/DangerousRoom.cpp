#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"

#include "GamePlay/Entities/BaseSpawnData.h"
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawnData.h"
#include "GamePlay/Entities/Resource/Resource.h"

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

void DangerousRoom::Initialize(const Data::RoomSpawnData& data) {
    BaseRoom::Initialize(data);
    DecorateSides(data, &Map::Environment::EnvironmentPatternCollection::LargeSide, "LargeSide");
    // A room handed out again is a new stretch of corridor: what its last use left to collect
    // is not this one's. Within one hand-out the counts stay across activations.
    _resources.clear();
}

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

void DangerousRoom::OnDestroy() {
    // Pickups outlive a room torn down before them: none of them reports to it any more.
    for (UsedResource& used : _usedResources) StopListening(used);
    _usedResources.clear();
}

void DangerousRoom::ReturnSpawned() {
    // What the character (or anything else) sent back already, or what has been handed to
    // another room since, is left alone: one hand-out goes back at most once.
    for (UsedResource& used : _usedResources) {
        // Its catch no longer counts here, even after it has been handed to another room.
        StopListening(used);
        used.HandOut.Return();
    }
    for (auto& handOut : _usedEnemyHandOuts) handOut.Return();
    _usedResources.clear();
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

void DangerousRoom::KeepResource(Engine::GameObject& resource) {
    UsedResource& used = _usedResources.emplace_back(UsedResource{Services::ObjectPool::HandOut(resource), nullptr, {}});
    if (auto* pickup = resource.GetComponent<Entities::Resource::Resource>()) {
        used.Pickup = pickup;
        used.Caught = pickup->OnCaught.Subscribe([this](Entities::Resource::Resource& caught) { Caught(caught); });
    }
}

int DangerousRoom::UsedResourceCount() const {
    return static_cast<int>(std::count_if(_usedResources.begin(), _usedResources.end(),
                                          [](const UsedResource& used) { return used.HandOut.IsHeld(); }));
}

void DangerousRoom::StopListening(UsedResource& used) {
    if (auto* pickup = used.Pickup.Get()) pickup->OnCaught.Unsubscribe(used.Caught);
    used.Pickup = nullptr;
}

void DangerousRoom::KeepEnemy(Engine::GameObject& enemy) { _usedEnemyHandOuts.emplace_back(enemy); }

void DangerousRoom::SpawnResources() {
    if (_resources.empty()) return;
    if (!_resourcesSpawner) {
        Engine::Log::Warning("Dangerous room '" + Owner().Name + "' has pickups to spawn but the battle has no pickup spawner");
        return;
    }
    for (const auto& [key, count] : _resources) {
        for (int i = 0; i < count; ++i) {
            Entities::Resource::Resource* pickup = nullptr;
            try {
                pickup = _resourcesSpawner->Spawn(Entities::BaseSpawnData(key, GenerateRandomPosition()));
            } catch (const std::out_of_range& error) {
                Engine::Log::Error("Dangerous room '" + Owner().Name + "' could not spawn a pickup: " + error.what());
                break;
            }
            if (pickup) KeepResource(pickup->Owner());
        }
    }
}

void DangerousRoom::Caught(Entities::Resource::Resource& resource) {
    // Only a pickup of this room's spawn, still lying here, counts: once caught, or handed back
    // with the room, it leaves the room and takes the room's handler with it.
    auto used = std::find_if(_usedResources.begin(), _usedResources.end(), [&resource](const UsedResource& entry) {
        return entry.Pickup.Get() == &resource && entry.HandOut.IsHeld();
    });
    if (used == _usedResources.end()) return;
    StopListening(*used);
    _usedResources.erase(used);
    CountCaught(resource.Key());
}

void DangerousRoom::CountCaught(const std::string& key) {
    // The counts outlive the activation: what is left is spawned again at the next one.
    auto found = std::find_if(_resources.begin(), _resources.end(), [&key](const auto& entry) { return entry.first == key; });
    if (found == _resources.end()) return;
    if (--found->second <= 0) _resources.erase(found);
}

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
