// Opens the battle scene headless with a small corridor and holds the joystick: the character
// walks through the streamed rooms, the walls stop it, a hit costs a life and puts it back at the
// respawn point after the death clip, and the end door ends the run.
#include "../game/GamePlay/Map/MapTesting.h"

#include "Content/SceneContent.h"
#include "GameRuntime.h"
#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/GameModes/CheckPoints.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/Map/MapManager.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "Installers/ProjectContext.h"
#include "Installers/SceneContext.h"

#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/SceneManager.h"

#include <gtest/gtest.h>

#include <set>

using namespace MapTesting;
using Content::SceneContent;
using GamePlay::Entities::Character::CharacterControl;
using GamePlay::Map::MapManager;

namespace {

class CharacterCorridorScenario : public ::testing::Test {
protected:
    const std::vector<RoomType> CORRIDOR{RoomType::Start,     RoomType::Dangerous, RoomType::Dangerous,
                                         RoomType::Safe,      RoomType::Dangerous, RoomType::Dangerous,
                                         RoomType::Safe,      RoomType::End};

    void SetUp() override {
        Engine::Input::Reset();
        App.Scenes().LoadScene(SceneContent::GAME_PLAY);
        Manager = Engine::GameObject::Find(SceneContent::MAP_MANAGER)->GetComponent<MapManager>();
        Manager->SetControllerBuilder(GamePlay::GameModes::GameModeType::Level,
                                      [this](const GamePlay::Map::MapControllerArguments& arguments) {
                                          auto made = std::make_unique<CorridorController>(arguments, CORRIDOR);
                                          Corridor = made.get();
                                          return made;
                                      });
        Manager->StartRoutine(Manager->Initialize(Project().Resolve<GamePlay::GameModes::GameMode>()));
        Step();
        Hero = &Battle().Resolve<CharacterControl>();
    }
    void TearDown() override { Engine::Input::Reset(); }

    Engine::Container& Project() { return Installers::ProjectContext::Instance()->Container(); }
    Engine::Container& Battle() {
        return Engine::GameObject::Find("SceneContext")->GetComponent<Installers::SceneContext>()->Container();
    }
    glm::vec3 RespawnPoint() { return Battle().Resolve<GamePlay::GameModes::CheckPoints>().Point; }
    glm::vec3 Position() { return Hero->GetTransform().Position(); }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) App.Tick(Engine::Time::FIXED_DELTA_TIME);
    }
    void Hold(glm::vec2 axis) {
        Engine::Input::SetAxis("Horizontal", axis.x);
        Engine::Input::SetAxis("Vertical", axis.y);
    }
    // Holds the joystick to the right until the character is past `x` (or a minute went by).
    bool WalkTo(float x) {
        Hold({1, 0});
        for (int i = 0; i < 3000 && Position().x < x; ++i) Step();
        Hold({0, 0});
        return Position().x >= x;
    }

    std::set<int> Live() const {
        std::set<int> live;
        for (const auto& [index, room] : Corridor->Recorded) live.insert(index);
        return live;
    }
    BaseRoom& Room(int index) const { return *Corridor->Recorded.at(index); }

    Engine::ScopedPlatformSandbox Sandbox;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    GameRuntime Game{App, false};
    CharacterControl* Hero = nullptr;
    MapManager* Manager = nullptr;
    CorridorController* Corridor = nullptr;
};

TEST_F(CharacterCorridorScenario, HoldingTheJoystickWalksTheCorridorThroughAHitToTheEndDoor) {
    ASSERT_NE(Corridor, nullptr);
    ASSERT_NE(Hero->CharacterModel(), nullptr);
    EXPECT_EQ(Live(), (std::set<int>{0, 1, 2, 3, 7}));
    EXPECT_TRUE(Hero->InSafeZone());

    ASSERT_TRUE(WalkTo(12)) << "stopped at x = " << Position().x;
    EXPECT_FALSE(Hero->InSafeZone());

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
}

} // namespace
