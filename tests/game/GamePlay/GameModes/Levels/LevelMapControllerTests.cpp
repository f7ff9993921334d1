/*
 * Checks how a level's rooms are laid out in a row, spawned and returned to the pool as the
 * character moves, and how progress is reported. The fixture builds inactive room templates, and
 * Make turns a list of room types into a level with an initialised controller. Tests then enter
 * rooms by index, or let a character walk in, and compare the live rooms' centres along x.
 * Entering a room spawns the rooms ahead up to a safe room more than 60 units away; a safe room
 * that far behind is locked, and older rooms go back.
 */
#include "../../Map/MapWorld.h"

#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawnData.h"
#include "GamePlay/GameModes/Levels/LevelConfig.h"
#include "GamePlay/GameModes/Levels/LevelMapController.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace MapTesting;
using GamePlay::GameModes::Levels::LevelConfig;
using GamePlay::GameModes::Levels::LevelMapController;
using GamePlay::GameModes::Levels::LevelProgressView;
using GamePlay::Entities::Enemies::EnemyType;
using GamePlay::Entities::Enemies::Configs::BaseEnemyConfig;

namespace {

class LevelMapControllerTest : public MapWorld {
protected:
    // The worked example of the campaign map: lengths 20, 30, 30, 20, 30, 30, 20, 20.
    const std::vector<RoomType> EXAMPLE{RoomType::Start, RoomType::Dangerous, RoomType::Dangerous, RoomType::Safe,
                                        RoomType::Dangerous, RoomType::Dangerous, RoomType::Safe, RoomType::End};

    // Copies one room of each type under a single parent. The parent is then switched off, so the
    // copies serve as templates and take no part in the world.
    LevelMapControllerTest() {
        for (RoomType type : ALL_TYPES) {
            Engine::GameObject& copy = Engine::Instantiate(Content::RoomContent::RoomTemplate(type), &Templates.GetTransform());
            TemplateRooms.push_back(copy.GetComponent<BaseRoom>());
        }
        Templates.SetActive(false);
    }

    // Fills Level, then builds and initialises a controller on it. The subscription comes before
    // Initialize, so Streamed would also count an event raised during it.
    LevelMapController& Make(const std::vector<RoomType>& list, Engine::Transform* character = nullptr) {
        Level.RoomsData.clear();
        for (RoomType type : list) {
            GamePlay::Map::Rooms::Data::RoomData room;
            room.RoomType = type;
            Level.RoomsData.push_back(room);
        }
        LevelProgressView view{[this] { ++PanelsSetUp; }, [this](float progress) { Pushed.push_back(progress); }};
        Controller = std::make_unique<LevelMapController>(Spawner(), Level, &Content::RoomContent::BaseEnvironment(),
                                                          view, Anchor.GetTransform(), TemplateRooms, character, 2, 60);
        Controller->OnChangeRoomsActivity.Subscribe([this](BaseRoom&) { ++Streamed; });
        Controller->Initialize();
        return *Controller;
    }

    // The live rooms by their index in the list, with their centres.
    std::map<int, float> Live() const {
        std::map<int, float> live;
        for (const auto& [index, room] : Controller->RoomHandler()) live[index] = room->GetTransform().Position().x;
        return live;
    }
    // Searches the live rooms, so a room already returned to the pool throws; take the reference
    // beforehand if it is needed later.
    BaseRoom& Room(int index) const {
        for (const auto& [recorded, room] : Controller->RoomHandler()) {
            if (recorded == index) return *room;
        }
        throw std::out_of_range("no live room " + std::to_string(index));
    }
    void Enter(int index) { Controller->ChangeRoomsActivity(Room(index)); }
    // Works on safe rooms; for any other type the cast to a reference throws std::bad_cast.
    static bool Locked(BaseRoom& room) {
        return dynamic_cast<GamePlay::Map::Rooms::Variables::SafeRoom&>(room).BounderDoor()->IsLocked();
    }
    static bool InPool(BaseRoom& room) {
        return !room.Owner().GetComponent<Services::ObjectPool::PoolDestroyable>()->IsHandedOut();
    }

    Engine::GameObject& Anchor = Engine::GameObject::Create("StartSpawnPoint");
    Engine::GameObject& Templates = Engine::GameObject::Create("RoomTemplates");
    std::vector<const BaseRoom*> TemplateRooms;
    // Declared before Controller and so destroyed after it; the controller still reads this config
    // when it spawns rooms.
    LevelConfig Level;
    std::unique_ptr<LevelMapController> Controller;
    int PanelsSetUp = 0;
    int Streamed = 0;
    std::vector<float> Pushed;
};

TEST_F(LevelMapControllerTest, StreamsTheWorkedExampleRoomByRoom) {
    Make(EXAMPLE);
    EXPECT_EQ(PanelsSetUp, 1);
    // The end room is placed from the lengths of all rooms, though those between are not spawned
    // yet: 10 + 30 + 30 + 20 + 30 + 30 + 20 + 10 is 180, with half of the first and last.
    EXPECT_EQ(Live(), (std::map<int, float>{{0, 0}, {7, 180}}));

    Enter(0);
    // Ahead of the start, 10 + 30 + 30 + 20 is 90 at room 3, a safe room past the 60, so spawning
    // stops there.
    EXPECT_EQ(Live(), (std::map<int, float>{{0, 0}, {1, 25}, {2, 55}, {3, 80}, {7, 180}}));
    EXPECT_EQ(Streamed, 1);

    Enter(3);
    EXPECT_EQ(Live(), (std::map<int, float>{{0, 0}, {1, 25}, {2, 55}, {3, 80}, {4, 105}, {5, 135}, {6, 160}, {7, 180}}));
    EXPECT_FALSE(Locked(Room(3)));

    // Taken while rooms 0 and 1 are live, since Room would throw for them after the next entry.
    BaseRoom& start = Room(0);
    BaseRoom& first = Room(1);
    Enter(6);
    EXPECT_TRUE(Locked(Room(3)));
    EXPECT_TRUE(InPool(start));
    EXPECT_TRUE(InPool(first));
    // Behind room 6, 20 + 30 + 30 + 20 is 100 at safe room 3, so that one locks. Room 2, right
    // behind it, stays, and the rooms before go back.
    EXPECT_EQ(Live(), (std::map<int, float>{{2, 55}, {3, 80}, {4, 105}, {5, 135}, {6, 160}, {7, 180}}));
    EXPECT_EQ(Streamed, 3);
}

TEST_F(LevelMapControllerTest, EnteringARoomAgainSpawnsAndReturnsNothingNew) {
    Make(EXAMPLE);
    Enter(0);
    Enter(3);
    // Counted after the first entry into room 3, the one that spawns; the repeats must not change
    // it.
    const std::size_t handedOut = Spawner().AllObject().size();
    const auto live = Live();
    Enter(3);
    Enter(3);
    EXPECT_EQ(Spawner().AllObject().size(), handedOut);
    EXPECT_EQ(Live(), live);
}

TEST_F(LevelMapControllerTest, AShortLevelSpawnsEverythingUpToTheEndAtOnceAndLocksNothing) {
    Make({RoomType::Start, RoomType::Dangerous, RoomType::Safe, RoomType::End});
    Enter(0);
    EXPECT_EQ(Live(), (std::map<int, float>{{0, 0}, {1, 25}, {2, 50}, {3, 70}}));
    Enter(2);
    Enter(3);
    // From the end room, 20 + 20 is just 40 at safe room 2, too near to lock it.
    EXPECT_FALSE(Locked(Room(2)));
    EXPECT_EQ(Live().size(), 4u);
}

TEST_F(LevelMapControllerTest, ASafeRoomExactlySixtyUnitsAwayIsNotFarEnoughEitherWay) {
    // Ahead of the start: 10 + 30 + 20 is 60 at the first safe room, so the walk goes on to the
    // next safe room beyond.
    Make({RoomType::Start, RoomType::Dangerous, RoomType::Safe, RoomType::Dangerous, RoomType::Safe, RoomType::Safe,
          RoomType::Safe, RoomType::End});
    Enter(0);
    // Another 30 + 20 makes 110 at room 4, where spawning stops. Rooms 5 and 6 have to wait, while
    // the end room at 160 is live from the start.
    EXPECT_EQ(Live(), (std::map<int, float>{{0, 0}, {1, 25}, {2, 50}, {3, 75}, {4, 100}, {7, 160}}));
    // Entering room 4 locks safe room 2, 70 behind. Behind room 6, 20 + 20 + 20 is 60 at safe
    // room 4, which therefore stays open.
    Enter(4);
    EXPECT_TRUE(Locked(Room(2)));
    Enter(6);
    EXPECT_FALSE(Locked(Room(4)));
    EXPECT_TRUE(Locked(Room(2)));
    EXPECT_EQ(Live().count(0), 0u);
    EXPECT_EQ(Live().count(1), 1u) << "the room right behind the locked one stays";
}

TEST_F(LevelMapControllerTest, ProgressStartsAtZeroIgnoresTheWayBackAndReachesOneAtTheEndRoom) {
    Engine::GameObject& character = Engine::GameObject::Create("Character");
    LevelMapController& controller = Make(EXAMPLE, &character.GetTransform());
    controller.UpdateProgress();
    EXPECT_TRUE(Pushed.empty());
    EXPECT_EQ(controller.GetCurrentProgressRecord(), 0.0f);

    character.GetTransform().SetPosition({-30, 0, 0});
    controller.UpdateProgress();
    EXPECT_TRUE(Pushed.empty());

    // 90 of the 180 units to the end room is 0.5. Going back to 45 would be 0.25, below the
    // record, so nothing is pushed.
    character.GetTransform().SetPosition({90, 0, 0});
    controller.UpdateProgress();
    character.GetTransform().SetPosition({45, 0, 0});
    controller.UpdateProgress();
    EXPECT_EQ(Pushed, std::vector<float>{0.5f});
    EXPECT_EQ(controller.GetCurrentProgressRecord(), 0.5f);

    character.GetTransform().SetPosition({180, 0, 0});
    controller.UpdateProgress();
    // Past the end room the share stays at 1, which equals the record, so there is no second push.
    character.GetTransform().SetPosition({200, 0, 0});
    controller.UpdateProgress();
    EXPECT_EQ(Pushed, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(LevelMapControllerTest, EachDangerousRoomSpawnsTheEnemiesItsLevelListsOnItsOwnFloor) {
    RecordingEnemySpawner enemies;
    // Bound before the rooms are spawned, so that their enemy requests land in the recorder.
    Scope.Bind<RecordingEnemySpawner>().As<GamePlay::ISpawner<GamePlay::Entities::Enemies::Enemy>>().FromInstance(enemies);
    auto quick = std::make_unique<BaseEnemyConfig>(EnemyType::Striker);
    auto slow = std::make_unique<BaseEnemyConfig>(EnemyType::Patrol);
    Make(EXAMPLE);
    // Set after Initialize and still honoured: Enter spawns rooms 1 and 2, and the level's lists
    // are read at that point.
    Level.RoomsData[1].Enemies = {quick.get(), slow.get()};
    Level.RoomsData[2].Enemies = {slow.get()};
    Enter(0);
    // Rooms 1 and 2, centred 25 and 55 ahead, 30 long and 16 wide, less the border.
    ASSERT_EQ(enemies.Requests.size(), 3u);
    const std::vector<std::pair<std::string, float>> expected{{"Striker", 25}, {"Patrol", 25}, {"Patrol", 55}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& request = enemies.Requests[i];
        EXPECT_EQ(request.Key, expected[i].first);
        EXPECT_EQ(request.Config, i == 0 ? quick.get() : slow.get());
        // An enemy may stand 15 - 2.25 = 12.75 either side of the centre along the room and 8 -
        // 2.25 = 5.75 across it; 1e-3 absorbs float rounding.
        EXPECT_LE(std::abs(request.Position.x - expected[i].second), 15 - 2.25f + 1e-3f);
        EXPECT_LE(std::abs(request.Position.z), 8 - 2.25f + 1e-3f);
    }
}

TEST_F(LevelMapControllerTest, WalkingInStreamsAndDisposingTakesEveryHandlerOff) {
    LevelMapController& controller = Make(EXAMPLE);
    StubCharacter& character = MakeCharacter({0, 0.5f, 0});
    Step();
    EXPECT_EQ(Live().size(), 5u) << "the character's entry into the start room streams the rooms ahead";
    controller.Dispose();
    // 80 is the centre of safe room 3, where an entry would raise a second event if a handler were
    // still attached.
    WalkTo(character, {80, 0.5f, 0});
    EXPECT_EQ(Streamed, 1);
}

TEST_F(LevelMapControllerTest, ARoomTypeWithoutATemplateIsAnErrorWhenItsLengthIsNeeded) {
    TemplateRooms.erase(TemplateRooms.begin());  // no safe room
    // Placing the end room needs the length of each room before it, so the missing template is
    // noticed before a safe room is due to spawn.
    EXPECT_THROW(Make(EXAMPLE), std::out_of_range);
}

TEST_F(LevelMapControllerTest, TheRoomsItHandsOutAreMergedOnlyWhenTheCatalogueSwitchesItOn) {
    GamePlay::Map::Rooms::Data::RoomData start;
    start.RoomType = RoomType::Start;
    Level.RoomsData = {start, start};
    Level.RoomsData.back().RoomType = RoomType::End;
    for (bool merge : {false, true}) {
        LevelMapController controller(Spawner(), Level, &Content::RoomContent::BaseEnvironment(), {}, Anchor.GetTransform(),
                                      TemplateRooms, nullptr, 2, 60);
        // Has to come before Initialize, which already spawns the start and end rooms checked
        // below.
        controller.SetDecorationSwitches(merge, false);
        controller.Initialize();
        for (const auto& [index, room] : controller.RoomHandler()) {
            Engine::Transform* side = room->Owner().GetTransform().Find("SideEnvironmentPoint1");
            // Guards the index below, which would be -1 without children.
            ASSERT_GE(side->ChildCount(), 1);
            const bool merged = side->GetChild(side->ChildCount() - 1)->Find("Terrain_Mesh") != nullptr;
            EXPECT_EQ(merged, merge) << index;
            ReturnToPool(*room);
        }
        controller.Dispose();
        Step();
    }
}

} // namespace
