// Opens the battle scene headless with a small corridor and holds the joystick: the character
// walks through the streamed rooms, the walls stop it, a hit costs a life and puts it back at the
// respawn point after the death clip, and the end door ends the run.
#include "BattleCorridor.h"

#include "Content/BattleStageContent.h"
#include "GamePlay/Camera/CameraController.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "Services/Storage/StorageService.h"

#include "engine/Render/Camera.h"

namespace {

using CharacterCorridorScenario = Scenarios::BattleCorridor;
using namespace MapTesting;

TEST_F(CharacterCorridorScenario, HoldingTheJoystickWalksTheCorridorThroughAHitToTheEndDoor) {
    ASSERT_NE(Corridor, nullptr);
    ASSERT_NE(Hero->CharacterModel(), nullptr);
    EXPECT_EQ(Live(), (std::set<int>{0, 1, 2, 3, 7}));
    EXPECT_TRUE(Hero->InSafeZone());

    ASSERT_TRUE(WalkTo(12)) << "stopped at x = " << Position().x;
    EXPECT_FALSE(Hero->InSafeZone());
    // The main camera trails it from above and behind.
    glm::vec3 eye = Engine::Camera::Main()->GetTransform().Position();
    EXPECT_NEAR(eye.x, Position().x, 2.0f);
    EXPECT_GT(eye.y, Position().y + 4.0f);
    EXPECT_LT(eye.z, Position().z - 3.0f);

    // Pushed at a slant into the corridor's side, the wall stops it: no sliding along it.
    Hold({1, 1});
    Step(200);
    glm::vec3 against = Position();
    EXPECT_GT(against.z, 1.0f) << "it walked up to the side wall";
    Step(50);
    EXPECT_NEAR(Position().x, against.x, 1e-3f);
    EXPECT_NEAR(Position().z, against.z, 1e-3f);

    ASSERT_TRUE(WalkTo(80)) << "stopped at x = " << Position().x;
    EXPECT_EQ(RespawnPoint(), glm::vec3(80, 0, 0));
    EXPECT_TRUE(Hero->InSafeZone());
    EXPECT_EQ(Live(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    ASSERT_TRUE(WalkTo(100)) << "stopped at x = " << Position().x;
    EXPECT_FALSE(Hero->InSafeZone());
    // A hit costs one life and, after the death clip, puts it back at the respawn point.
    Hero->Damage(1);
    Hero->Damage(1);
    Step(static_cast<int>(1.0f / Engine::Time::FIXED_DELTA_TIME) + 2);
    EXPECT_EQ(Hero->CharacterModel()->Health().HealthCount(), Hero->CharacterModel()->Health().MaxHealth() - 1);
    EXPECT_NEAR(Position().x, 80, 1e-3f);
    EXPECT_NEAR(Position().z, 0, 1e-3f);

    auto& end = dynamic_cast<GamePlay::Map::Rooms::Variables::EndRoom&>(Room(7));
    int ends = 0;
    end.OnLevelEnd.Subscribe([&] { ++ends; });
    WalkTo(195);
    EXPECT_EQ(ends, 1) << "the end door was reached; stopped at x = " << Position().x;
    // The rooms far behind went back to their pools.
    EXPECT_EQ(Live().count(0), 0u);
    EXPECT_EQ(Live().count(1), 0u);
}

TEST_F(CharacterCorridorScenario, StandingStillHandsTheViewToTheOrbitingCameraAndTheJoystickTakesItBack) {
    auto* controller = Engine::Camera::Main()->Owner().GetComponent<Camera::CameraController>();
    ASSERT_NE(controller, nullptr);
    // The idle shot sleeps until it is needed, so it is looked up among the scene's roots.
    auto root = [&](std::string_view name) -> Engine::GameObject* {
        for (Engine::GameObject* object : App.Scenes().ActiveScene().RootObjects())
            if (object->Name == name) return object;
        return nullptr;
    };
    auto* afk = root(Content::BattleStageContent::AFK_CAMERA);
    auto* follow = root(Content::BattleStageContent::FOLLOW_CAMERA);
    ASSERT_TRUE(afk && follow);
    EXPECT_FALSE(controller->IsAfk());

    Step(static_cast<int>(24.5f / Engine::Time::FIXED_DELTA_TIME));
    EXPECT_FALSE(controller->IsAfk());
    Step(static_cast<int>(1.0f / Engine::Time::FIXED_DELTA_TIME));
    EXPECT_TRUE(controller->IsAfk());
    EXPECT_TRUE(afk->ActiveSelf());
    EXPECT_FALSE(follow->ActiveSelf());

    Hold({1, 0});
    Step(3);
    EXPECT_FALSE(controller->IsAfk());
    EXPECT_TRUE(follow->ActiveSelf());
    EXPECT_FALSE(afk->ActiveSelf());
}

// The spell progress is started before the battle reads it, as the start-up starts it: the
// character walks and lives at the levels the record holds, and nothing is looked up in vain.
class StoredSpellsCorridor : public ::testing::Test, public TestSupport::BattleDriver {};

TEST_F(StoredSpellsCorridor, TheCharacterTakesItsBaseSpellsAtTheirStoredLevels) {
    Services::Storage::StorageService storage;
    storage.SaveText("Spells", R"([{"Type": 1, "IsUnlocked": true, "Level": 3}, {"Type": 12, "IsUnlocked": true, "Level": 2}])");
    Open();
    ASSERT_NE(Hero->CharacterModel(), nullptr);
    EXPECT_FLOAT_EQ(Hero->CharacterModel()->Move().StandardSpeed(), 6.0f) << "Speed at level 3";
    EXPECT_EQ(Hero->CharacterModel()->Health().MaxHealth(), 4) << "Health at level 2";
    EXPECT_FALSE(Log->Contains("not found")) << "every record looked up is there";
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, ""));
}

} // namespace
