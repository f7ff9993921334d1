// Projectiles in the real battle scene: fired from a room's centre at each of its walls, every
// one goes back to its pool there; the locked safe-room bounder stops them as a wall does, the
// open one lets them by.
#include "tests/scenarios/BattleCorridor.h"

#include "Content/ProjectileContent.h"
#include "GamePlay/Entities/BaseSpawnData.h"
#include "GamePlay/Entities/Character/Projectiles/BaseProjectile.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "GamePlay/ISpawner.h"

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Scenarios {
namespace {

using GamePlay::Entities::Character::Projectiles::BaseProjectile;

class ProjectileWalls : public BattleCorridor {
protected:
    GamePlay::ISpawner<BaseProjectile>& Spawner() { return Battle().Resolve<GamePlay::ISpawner<BaseProjectile>>(); }

    // Fires one projectile from `from` toward `target` on the floor plane; where it was pooled,
    // or nothing when it still flies after two seconds.
    std::optional<glm::vec3> Fire(const glm::vec3& from, const glm::vec3& target) {
        BaseProjectile* projectile = Spawner().Spawn(GamePlay::Entities::BaseSpawnData("Reduction", from));
        if (!projectile) return std::nullopt;
        glm::vec3 direction = target - from;
        direction.y = 0;
        projectile->Initialize(from, glm::quatLookAt(-glm::normalize(direction), glm::vec3(0, 1, 0)));
        Engine::GameObject& object = projectile->Owner();
        if (!RunUntil([&] { return !object.ActiveSelf(); }, 2.0f)) return std::nullopt;
        return object.GetTransform().Position();
    }

    // The solid pieces of a room on the wall layer, walls and locked bounders alike.
    static std::vector<Engine::BoxCollider*> Walls(Engine::GameObject& room) {
        const int wall = Engine::Physics::NameToLayer("Wall");
        std::vector<Engine::BoxCollider*> walls;
        for (Engine::BoxCollider* box : room.GetComponentsInChildren<Engine::BoxCollider>()) {
            if (box->Owner().Layer() == wall) walls.push_back(box);
        }
        return walls;
    }

    // How far a pooled projectile may lie from the wall it hit: the wall's half extent, its own
    // radius and one step of flight.
    static float Reach(const Engine::BoxCollider& box) {
        const glm::vec3 half = box.Size * box.GetTransform().LossyScale() * 0.5f;
        return std::max(half.x, half.z) + Content::ProjectileContent::RADIUS + 60.0f * Engine::Time::FIXED_DELTA_TIME;
    }
};

TEST_F(ProjectileWalls, AProjectileFiredAtEveryWallOfEveryRoomIsPooledThere) {
    std::set<std::string> kinds;
    int walls = 0;
    for (int index : Live()) {
        BaseRoom& room = Room(index);
        const glm::vec3 centre = room.GetTransform().Position();
        for (Engine::BoxCollider* wall : Walls(room.Owner())) {
            const glm::vec3 at = wall->GetTransform().Position();
            std::optional<glm::vec3> pooled = Fire(centre, at);
            ASSERT_TRUE(pooled) << wall->Owner().Name << " of room " << index << " let the projectile through";
            glm::vec2 offset(pooled->x - at.x, pooled->z - at.z);
            EXPECT_LT(glm::length(offset), Reach(*wall)) << wall->Owner().Name << " of room " << index;
            kinds.insert(room.Owner().Name);
            ++walls;
        }
    }
    EXPECT_GE(walls, 8) << "every room of the corridor has walls";
    EXPECT_EQ(kinds.size(), 4u) << "start, dangerous, safe and end rooms all met";
}

TEST_F(ProjectileWalls, TheLockedSafeRoomBounderStopsProjectilesAndTheOpenOneLetsThemBy) {
    auto& room = dynamic_cast<GamePlay::Map::Rooms::Variables::SafeRoom&>(Room(3));
    auto* door = room.Owner().GetComponentInChildren<GamePlay::Map::Rooms::Components::SafeDoor>();
    ASSERT_NE(door, nullptr);
    auto* field = door->Owner().GetComponentInChildren<Engine::BoxCollider>();
    ASSERT_NE(field, nullptr);
    const glm::vec3 centre = room.GetTransform().Position();
    const glm::vec3 at = field->GetTransform().Position();

    room.ActivateBounder();
    ASSERT_TRUE(door->IsLocked());
    std::optional<glm::vec3> stopped = Fire(centre, at);
    ASSERT_TRUE(stopped) << "a locked bounder is a wall";
    EXPECT_LT(std::abs(stopped->x - at.x), Reach(*field));

    room.DeactivateBounder();
    std::optional<glm::vec3> passed = Fire(centre, at);
    EXPECT_TRUE(!passed || std::abs(passed->x - at.x) > Reach(*field)) << "an open bounder lets projectiles by";
}

} // namespace
} // namespace Scenarios
