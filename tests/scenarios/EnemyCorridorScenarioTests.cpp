// Opens the battle scene headless with a corridor whose first dangerous room holds every enemy
// type: they spawn inside that room and stay in it, one of them walks into the character and
// costs it one life, the character respawns at the checkpoint and walks on through the room, and
// when the room goes back to its pool its enemies go back with it, all but the one that the
// character sent back and that has since been handed to someone else.
#include "tests/support/BattleDriver.h"

#include "Content/EnemyContent.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawnData.h"
#include "GamePlay/Entities/IMoveable.h"
#include "GamePlay/ISpawner.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace MapTesting;
using GamePlay::Entities::Enemies::Enemy;
using GamePlay::Entities::Enemies::EnemyType;
using GamePlay::Map::Rooms::Variables::DangerousRoom;

class EnemyCorridorScenario : public ::testing::Test, public TestSupport::BattleDriver {
protected:
    void SetUp() override {
        // Room 1 holds every type; room 2 is left empty, so that the way to the safe room is clear
        // once room 1 is crossed; the rooms beyond the safe room get mixed crowds.
        RoomEnemies[1] = EveryShippedType();
        RoomEnemies[4] = ShippedEnemies({"Just", "Just", "Striker", "Patrol", "Stopper"});
        RoomEnemies[5] = ShippedEnemies({"Faster", "Slower", "GrowUp", "ManaEater", "Striker"});
        Open();
    }

    DangerousRoom& Dangerous(int index) { return dynamic_cast<DangerousRoom&>(Room(index)); }

    // Room 1 runs from x = 10 to 40 and is 16 wide; spawns keep 2.25 off each edge.
    static bool InsideRoomOne(const Enemy& enemy, float margin) {
        glm::vec3 p = enemy.GetTransform().Position();
        return p.x >= 10 + margin && p.x <= 40 - margin && std::abs(p.z) <= 8 - margin;
    }
};

TEST_F(EnemyCorridorScenario, EveryTypeStaysInItsRoomAContactCostsOneLifeAndTheRoomTakesItsEnemiesBackWithIt) {
    ASSERT_NE(Hero->CharacterModel(), nullptr);
    auto& health = Hero->CharacterModel()->Health();
    const int lives = health.HealthCount();

    // Every type, once, inside the floor less its border, 0.5 above it.
    std::vector<Enemy*> enemies = Dangerous(1).UsedEnemies();
    ASSERT_EQ(enemies.size(), 12u);
    std::set<EnemyType> types;
    for (Enemy* enemy : enemies) {
        types.insert(enemy->BaseEnemyConfig()->Type());
        EXPECT_TRUE(InsideRoomOne(*enemy, 2.25f - 1e-3f)) << enemy->Owner().Name;
        EXPECT_FLOAT_EQ(enemy->GetTransform().Position().y, 0.5f);
    }
    EXPECT_EQ(types.size(), enemies.size());
    EXPECT_TRUE(Dangerous(2).UsedEnemies().empty());

    // Left to themselves for a while, they bounce about inside their room only.
    Step(static_cast<int>(6.0f / Engine::Time::FIXED_DELTA_TIME));
    for (Enemy* enemy : enemies) EXPECT_TRUE(InsideRoomOne(*enemy, -0.5f)) << enemy->Owner().Name;
    EXPECT_EQ(health.HealthCount(), lives) << "the start room is out of their reach";

    // Frozen against the side walls, they leave a lane down the middle of the room.
    for (size_t i = 0; i < enemies.size(); ++i) {
        enemies[i]->ChaneFreezeState(true);
        const float side = i % 2 == 0 ? 6.3f : -6.3f;
        enemies[i]->GetTransform().SetPosition({13.0f + 2.3f * float(i), 0.5f, side});
    }
    ASSERT_TRUE(WalkTo(12)) << "stopped at x = " << Position().x;
    EXPECT_FALSE(Hero->InSafeZone());
    EXPECT_EQ(health.HealthCount(), lives);

    // The wanderer, set free three units ahead and turned toward the character, runs into it.
    Enemy* wanderer = *std::find_if(enemies.begin(), enemies.end(),
                                    [](Enemy* e) { return e->BaseEnemyConfig()->Type() == EnemyType::Just; });
    wanderer->GetTransform().SetPosition(Position() + glm::vec3(3.0f, 0.5f, 0.0f));
    wanderer->Move()->SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
    wanderer->ChaneFreezeState(false);
    wanderer->GetTransform().SetRotation(wanderer->Move()->Rotation());
    for (int i = 0; i < 150 && health.HealthCount() == lives; ++i) Step();
    EXPECT_EQ(health.HealthCount(), lives - 1) << "one contact, one life";
    EXPECT_FALSE(wanderer->Owner().ActiveSelf()) << "the character sent it back to its pool";

    // After the death clip the character stands at the checkpoint of the start room.
    Step(static_cast<int>(2.0f / Engine::Time::FIXED_DELTA_TIME));
    EXPECT_EQ(health.HealthCount(), lives - 1);
    EXPECT_NEAR(Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Position().z, 0.0f, 1e-3f);

    // The wanderer is handed out again, to another user.
    auto& spawner = Battle().Resolve<GamePlay::ISpawner<Enemy>>();
    const auto* justConfig = Content::EnemyContent::Shipped().Find(EnemyType::Just);
    Enemy* reused = nullptr;
    for (int i = 0; i < Content::EnemyContent::PoolStartCount(EnemyType::Just) + 1 && reused != wanderer; ++i) {
        reused = spawner.Spawn(GamePlay::Entities::Enemies::Spawn::EnemySpawnData("Just", {300.0f + 5 * i, 0.5f, 0}, justConfig));
        reused->ChangeSpeed(0);
    }
    ASSERT_EQ(reused, wanderer);

    // The character walks on through the room of every type to the safe room.
    ASSERT_TRUE(WalkTo(80)) << "stopped at x = " << Position().x;
    EXPECT_TRUE(Hero->InSafeZone());
    EXPECT_EQ(RespawnPoint(), glm::vec3(80, 0, 0));
    EXPECT_EQ(health.HealthCount(), lives - 1) << "the lane was clear";
    EXPECT_FALSE(Dangerous(4).UsedEnemies().empty()) << "the rooms ahead filled as they were built";

    // The room goes back to its pool as the corridor drops it, and its enemies with it, but the
    // wanderer, which is someone else's now, stays where it is.
    Log->Clear();
    MapTesting::ReturnToPool(Room(1));
    for (Enemy* enemy : enemies) {
        if (enemy == wanderer) continue;
        EXPECT_FALSE(enemy->Owner().ActiveSelf()) << enemy->Owner().Name;
    }
    EXPECT_TRUE(wanderer->Owner().ActiveSelf());
    EXPECT_TRUE(Dangerous(1).UsedEnemies().empty());
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Warning, "second return")) << "nothing went back twice";
}

} // namespace
