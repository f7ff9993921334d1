// Opens the battle scene headless with a small corridor and walks a stand-in character through
// it by hand: rooms are streamed around it, safe rooms hold the respawn point and the safe zone,
// and the end door ends the run.
#include "../game/GamePlay/Map/MapTesting.h"

#include "Content/RoomContent.h"
#include "Content/SceneContent.h"
#include "GameRuntime.h"
#include "GamePlay/GameModes/CheckPoints.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/LevelConfig.h"
#include "GamePlay/GameModes/Levels/LevelMapController.h"
#include "GamePlay/Map/MapManager.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "Installers/ProjectContext.h"
#include "Installers/SceneContext.h"
#include "Services/Timer/ITimerService.h"

#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/SceneManager.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

using namespace MapTesting;
using Content::SceneContent;
using GamePlay::Map::MapManager;

namespace {

// Stands where the character's installer will: binds the stand-in as the room character.
struct StubCharacterInstaller : Installers::IInstaller {
    explicit StubCharacterInstaller(StubCharacter& character) : Character(character) {}
    // Held by reference, so the object the test moves and reads is the one the rooms get from the
    // container; it has to outlive the container.
    StubCharacter& Character;
    void InstallBindings(Engine::Container& container) override {
        container.Bind<StubCharacter>().AsSelfAnd<GamePlay::Map::Rooms::IRoomCharacter>().FromInstance(Character);
    }
};

class CorridorScenario : public ::testing::Test {
protected:
    // The list of the campaign map's worked example: lengths 20, 30, 30, 20, 30, 30, 20, 20.
    const std::vector<RoomType> CORRIDOR{RoomType::Start,     RoomType::Dangerous, RoomType::Dangerous,
                                         RoomType::Safe,      RoomType::Dangerous, RoomType::Dangerous,
                                         RoomType::Safe,      RoomType::End};

    // The order matters: Level is filled before the map is built from it, the scene is registered
    // before it is loaded, and the controller builder is set after the load, when the map manager
    // exists, but before the first tick, which calls it.
    void SetUp() override {
        for (RoomType type : CORRIDOR) {
            GamePlay::Map::Rooms::Data::RoomData room;
            room.RoomType = type;
            Level.RoomsData.push_back(room);
        }
        // This callback runs inside LoadScene below, so Character stays null until then.
        App.Scenes().Register(SceneContent::GAME_PLAY, [this](Engine::Scene& scene) {
            SceneContent::BuildGamePlay(scene);
            Character = &MakeCharacter({0, 0.5f, 0});
            auto* context = Engine::GameObject::Find("SceneContext")->GetComponent<Installers::SceneContext>();
            // Inserted, not swapped in: the installers from this index on move back by one place,
            // which keeps the character's binding ahead of them.
            context->Installers.insert(context->Installers.begin() + SceneContent::CHARACTER_INSTALLER_INDEX,
                                       std::make_unique<StubCharacterInstaller>(*Character));
        });
        App.Scenes().LoadScene(SceneContent::GAME_PLAY);
        Manager = Engine::GameObject::Find(SceneContent::MAP_MANAGER)->GetComponent<MapManager>();
        Manager->SetControllerBuilder(GamePlay::GameModes::GameModeType::Level,
                                      [this](const GamePlay::Map::MapControllerArguments& arguments) {
                                          auto made = SceneContent::MakeLevelMapController(arguments, Level);
                                          // The raw pointer is taken before ownership moves to the
                                          // manager. Corridor is therefore only a view, and it
                                          // stays null if the builder was not called, which each
                                          // test asserts first.
                                          Corridor = made.get();
                                          return std::unique_ptr<GamePlay::Map::MapController>(std::move(made));
                                      });
        // The battle's coordinator builds the map on the first frame.
        Step();
    }

    Engine::Container& Project() { return Installers::ProjectContext::Instance()->Container(); }
    Engine::Container& Battle() {
        return Engine::GameObject::Find("SceneContext")->GetComponent<Installers::SceneContext>()->Container();
    }
    glm::vec3 RespawnPoint() { return Battle().Resolve<GamePlay::GameModes::CheckPoints>().Point; }
    // A timer that is not in the table counts as stopped, so this can be asked before a run has
    // started one.
    bool StopwatchRunning() {
        const auto& timers = Project().Resolve<Services::Timer::ITimerService>().Timers();
        auto found = timers.find("BattleStarsTimer");
        return found != timers.end() && found->second.IsRunning;
    }

    void Step() { App.Tick(Engine::Time::FIXED_DELTA_TIME); }

    // Walks along the corridor's middle, half a unit per physics step.
    void WalkTo(float x) {
        Engine::Transform& body = Character->Owner().GetTransform();
        // Walks forward only: a target at or behind the body returns at once without a tick. Each
        // stride gets its own tick, so the map reacts to the places in between and not just to the
        // target.
        while (body.Position().x < x) {
            glm::vec3 next = body.Position();
            // The clamp makes the last stride land exactly on x. From 175 to 188.5 that is 27
            // strides of 0.5.
            next.x = std::min(x, next.x + 0.5f);
            body.SetPosition(next);
            Step();
        }
    }

    std::set<int> Live() const {
        std::set<int> live;
        for (const auto& [index, room] : Corridor->RoomHandler()) live.insert(index);
        return live;
    }
    // Throws for an index that is not live, so a test fails with the room's number instead of
    // going on with a null room.
    BaseRoom& Room(int index) const {
        for (const auto& [recorded, room] : Corridor->RoomHandler()) {
            if (recorded == index) return *room;
        }
        throw std::out_of_range("no live room " + std::to_string(index));
    }
    static float X(const BaseRoom& room) { return room.GetTransform().Position().x; }
    // One side anchor stands for the room's decorations. It reads the anchor's own switch, so a
    // room that is itself inactive does not affect the answer.
    static bool DecorationsOn(BaseRoom& room) {
        return room.Owner().GetTransform().Find("SideEnvironmentPoint1")->Owner().ActiveSelf();
    }

    // Members are constructed in this order and destroyed in reverse: the sandbox and the log
    // capture are in place before the application starts, and Game needs App to exist.
    Engine::ScopedPlatformSandbox Sandbox;
    Engine::ScopedLogCapture Log;
    Engine::Application App;
    GameRuntime Game{App, false};
    StubCharacter* Character = nullptr;
    MapManager* Manager = nullptr;
    GamePlay::GameModes::Levels::LevelConfig Level;
    GamePlay::GameModes::Levels::LevelMapController* Corridor = nullptr;
};

TEST_F(CorridorScenario, WalkingTheCorridorStreamsRoomsMovesTheRespawnPointTogglesTheSafeZoneAndEndsAtTheEndDoor) {
    ASSERT_NE(Corridor, nullptr);
    // Standing in the start room: the three rooms up to the first safe room beyond 60 units.
    EXPECT_EQ(Live(), (std::set<int>{0, 1, 2, 3, 7}));
    // Neighbouring centres are half of both lengths apart, counted from the start room at 0: 10 +
    // 15 = 25, then 25 + 15 + 15 = 55, then 55 + 15 + 10 = 80. The end room stands at its final
    // place from the start, ahead of the rooms between.
    EXPECT_FLOAT_EQ(X(Room(1)), 25);
    EXPECT_FLOAT_EQ(X(Room(2)), 55);
    EXPECT_FLOAT_EQ(X(Room(3)), 80);
    EXPECT_FLOAT_EQ(X(Room(7)), 180);
    EXPECT_EQ(RespawnPoint(), glm::vec3(0));
    EXPECT_TRUE(Character->InSafeZone);
    EXPECT_FALSE(StopwatchRunning());

    // The start room is 20 long around 0, so it ends at 10 and 12 is just inside the first
    // dangerous room.
    WalkTo(12);
    EXPECT_FALSE(Character->InSafeZone);
    EXPECT_TRUE(StopwatchRunning()) << "the run's stopwatch starts on leaving the start room";

    WalkTo(80);
    // The respawn point is the centre of the safe room on the floor, at y 0, not the place of the
    // body, which moves at y 0.5.
    EXPECT_EQ(RespawnPoint(), glm::vec3(80, 0, 0));
    EXPECT_TRUE(Character->InSafeZone);
    EXPECT_EQ(Live(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FLOAT_EQ(X(Room(4)), 105);
    EXPECT_FLOAT_EQ(X(Room(5)), 135);
    EXPECT_FLOAT_EQ(X(Room(6)), 160);

    // Safe room 3 covers 70 to 90, so this is 10 units into room 4.
    WalkTo(100);
    EXPECT_FALSE(Character->InSafeZone);
    // These references are taken while rooms 0 and 1 are still live. After the walk to 160 they
    // have left the handler and Room would throw for them.
    BaseRoom& start = Room(0);
    BaseRoom& first = Room(1);
    auto& lockedSafeRoom = dynamic_cast<GamePlay::Map::Rooms::Variables::SafeRoom&>(Room(3));
    // Checked before the walk as well, so the lock seen later must have come from entering the
    // next safe room.
    EXPECT_FALSE(lockedSafeRoom.BounderDoor()->IsLocked());

    WalkTo(160);
    EXPECT_EQ(RespawnPoint(), glm::vec3(160, 0, 0));
    EXPECT_TRUE(Character->InSafeZone);
    // The safe room 80 units back is locked; the two rooms behind the one behind it went back.
    EXPECT_TRUE(lockedSafeRoom.BounderDoor()->IsLocked());
    EXPECT_EQ(Live(), (std::set<int>{2, 3, 4, 5, 6, 7}));
    // A room that went back is switched off but still exists, which is why the earlier references
    // can be read here.
    EXPECT_FALSE(start.Owner().ActiveSelf());
    EXPECT_FALSE(first.Owner().ActiveSelf());
    EXPECT_TRUE(Room(2).Owner().ActiveSelf());
    // Decorations stay on within 60 units of the entered room's centre only.
    EXPECT_TRUE(DecorationsOn(Room(4)));
    EXPECT_TRUE(DecorationsOn(Room(7)));
    // Measured from the entered centre at 160: room 7 is 20 away and room 4 is 55, both within 60,
    // while room 3 is 80 away and room 2 is 105.
    EXPECT_FALSE(DecorationsOn(Room(3)));
    EXPECT_FALSE(DecorationsOn(Room(2)));

    auto& end = dynamic_cast<GamePlay::Map::Rooms::Variables::EndRoom&>(Room(7));
    int ends = 0;
    // Subscribed before the end room is entered and counted rather than flagged, so an early or a
    // repeated signal would fail the checks below.
    end.OnLevelEnd.Subscribe([&] { ++ends; });
    WalkTo(175);
    // The body is at 175, 5 units into the end room, yet the point is already that room's centre.
    EXPECT_EQ(RespawnPoint(), glm::vec3(180, 0, 0));
    EXPECT_TRUE(Character->InSafeZone) << "out of one safe room and into the next";
    EXPECT_TRUE(end.Door()->IsOpen());
    EXPECT_EQ(ends, 0);
    // The end room reaches from 170 to 190, so this stops 1.5 short of its far edge, close enough
    // to set off the door.
    WalkTo(188.5f);
    EXPECT_EQ(ends, 1) << "the end door was reached";
    EXPECT_GT(Corridor->GetCurrentProgressRecord(), 0.99f) << "the corridor followed the walk to its end";
}

TEST_F(CorridorScenario, EveryRoomOfTheCampaignWearsTheThemeWithItsSidesAndEdgesMergedPerMaterialAsShipped) {
    ASSERT_NE(Corridor, nullptr);
    const auto& theme = Content::RoomContent::BaseEnvironment();
    // Nothing walks here, so these are the five rooms live at the start: 0, 1, 2, 3 and 7. Between
    // them they cover the four room types.
    for (int index : Live()) {
        BaseRoom& room = Room(index);
        Engine::GameObject& root = room.Owner();
        auto* floor = root.GetTransform().Find(Content::RoomContent::FLOOR)->Owner().GetComponent<Engine::MeshRenderer>();
        EXPECT_EQ(floor->SharedMaterial(), theme.MainFloor) << index;
        // The first and the last room close the corridor at one end, so they carry a third anchor.
        // The others have only their two sides.
        const bool hasEdge = room.RoomType() == RoomType::Start || room.RoomType() == RoomType::End;
        std::vector<const char*> anchors{"SideEnvironmentPoint1", "SideEnvironmentPoint2"};
        if (hasEdge) anchors.push_back("EdgeEnvironmentPoint");
        for (const char* name : anchors) {
            Engine::Transform* anchor = root.GetTransform().Find(name);
            // Asserted, not expected: the lines after it dereference the anchor, and a null would
            // crash the run instead of failing the test.
            ASSERT_NE(anchor, nullptr) << index << " " << name;
            ASSERT_EQ(anchor->ChildCount(), 1) << index << " " << name;
            Engine::Transform* merged = anchor->GetChild(0)->Find("Terrain_Mesh");
            ASSERT_NE(merged, nullptr) << index << " " << name << ": the catalogue merges as shipped";
            ASSERT_EQ(merged->ChildCount(), 1);
            // A single child means a single merged mesh, and its name is built from the name of
            // the theme's TerrainFloor.
            EXPECT_EQ(merged->GetChild(0)->Owner().Name, theme.TerrainFloor->Name + "_Combined");
        }
    }
}

} // namespace
