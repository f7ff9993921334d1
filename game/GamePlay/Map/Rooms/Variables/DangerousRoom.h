#pragma once
#include "GamePlay/ISpawner.h"
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"
#include "Services/ObjectPool/HandOut.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

#include <glm/vec3.hpp>

#include <string>
#include <utility>
#include <vector>

namespace GamePlay::Entities::Enemies {
class Enemy;
namespace Configs {
class BaseEnemyConfig;
}
} // namespace GamePlay::Entities::Enemies
namespace GamePlay::Entities::Resource {
class Resource;
}

namespace GamePlay::Map::Rooms::Variables {

// A room of enemies and pickups, filled at random points on every activation and emptied on
// deactivation, or when it goes back to its pool. Without an enemy or pickup spawner in the
// scene it stays empty.
class DangerousRoom : public Base::BaseRoom {
public:
    using EnemyConfigs = std::vector<const Entities::Enemies::Configs::BaseEnemyConfig*>;
    // Pickup key and how many are still to be collected, in the order the keys came in.
    using ResourceCounts = std::vector<std::pair<std::string, int>>;

    // Kept off the floor's length and width when a spawn point is drawn.
    static constexpr float BORDER_OFFSET = 4.5f;

    using BaseRoom::BaseRoom;

    void Inject(Engine::Container& container) override;
    void Initialize(const Data::RoomSpawnData& data) override;
    void Activate() override;
    void Deactivate() override;

    // The room keeps its own copy: the endless generator builds a list per room and lets it go.
    void AddEnemies(const EnemyConfigs& enemyData);
    void AddResources(const ResourceCounts& resources);

    const std::vector<Entities::Enemies::Enemy*>& UsedEnemies() const { return _usedEnemies; }
    const ResourceCounts& Resources() const { return _resources; }
    const EnemyConfigs& EnemyData() const { return _enemyData; }
    // Pickups of the last activation still lying in the room (not caught, not handed back).
    int UsedResourceCount() const;

    // A point inside the floor, BORDER_OFFSET / 2 from each edge, 0.5 above the room's base, in
    // the coordinates of the room's parent.
    glm::vec3 GenerateRandomPosition() const;

protected:
    // What the spawns of the last activation handed out; each goes back at deactivation only if
    // it is still this room's (not caught, killed or handed to someone else since).
    void KeepResource(Engine::GameObject& resource);
    void KeepEnemy(Engine::GameObject& enemy);
    // A room sent back to its pool sends back what it spawned with it: its enemies never roam
    // a stretch of corridor that is gone.
    void OnDisable() override;
    void OnDestroy() override;

private:
    // One pickup this room spawned: its hand-out, and the room's handler on its catch.
    struct UsedResource {
        Services::ObjectPool::HandOut HandOut;
        Engine::ObjectRef<Entities::Resource::Resource> Pickup;
        Engine::EventHandle Caught;
    };

    void ReturnSpawned();
    void SpawnResources();
    void Caught(Entities::Resource::Resource& resource);
    void CountCaught(const std::string& key);
    static void StopListening(UsedResource& used);
    void SpawnEnemies();

    ISpawner<Entities::Enemies::Enemy>* _enemiesSpawner = nullptr;
    ISpawner<Entities::Resource::Resource>* _resourcesSpawner = nullptr;
    EnemyConfigs _enemyData;
    ResourceCounts _resources;
    std::vector<Entities::Enemies::Enemy*> _usedEnemies;
    std::vector<UsedResource> _usedResources;
    std::vector<Services::ObjectPool::HandOut> _usedEnemyHandOuts;
};

} // namespace GamePlay::Map::Rooms::Variables
