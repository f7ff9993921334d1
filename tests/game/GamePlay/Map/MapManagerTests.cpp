/*
 * Drives the map manager and the room spawner in a small running scene. The manager switches room
 * decorations by distance, looks up handed-out rooms by type, and builds, ticks and disposes the
 * controller of the chosen game mode. A probe controller is plugged in through the manager's
 * builder and writes to counters owned by the test, so they can still be read after the manager's
 * object is destroyed. The spawner tests check what a hand-out places, lists and rejects.
 */
#include "MapWorld.h"

#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/Map/MapManager.h"
#include "GamePlay/Map/RoomSpawner.h"

#include "engine/Physics/BoxCollider.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

using namespace MapTesting;
using GamePlay::GameModes::GameMode;
using GamePlay::GameModes::GameModeType;
using GamePlay::Map::MapController;
using GamePlay::Map::MapControllerArguments;
using GamePlay::Map::MapManager;

namespace {

// Counts what the map manager does with it; the counts outlive it.
struct Counts {
    int Initialized = 0, Ticks = 0, Disposed = 0;
    // Starts at a number the test does not expect, so a zero read later proves that the probe's
    // destructor ran and wrote it.
    size_t HandlersLeft = 99;
};

struct ProbeController : MapController {
    explicit ProbeController(Counts& counts) : Seen(counts) {}
    // A destructor's body runs before the base class's members are destroyed, so the event can
    // still be asked how many handlers it has left.
    ~ProbeController() override { Seen.HandlersLeft = OnChangeRoomsActivity.Count(); }
    Counts& Seen;
    void Initialize() override { ++Seen.Initialized; }
    void UpdateProgress() override { ++Seen.Ticks; }
    void Dispose() override { ++Seen.Disposed; }
};

class MapManagerTest : public MapWorld {
protected:
    Engine::GameObject& Anchor = Engine::GameObject::Create("StartSpawnPoint");

    MapManager& MakeManager() {
        Engine::GameObject& object = Engine::GameObject::Create("MapManager");
        auto& manager = object.AddComponent<MapManager>(Anchor.GetTransform(), std::vector<const BaseRoom*>{});
        Scope.Inject(object);
        return manager;
    }

    static bool DecorationsOn(BaseRoom& room) {
        // ActiveSelf is the anchor's own flag, apart from the state of the room above it, so the
        // question also makes sense for a room lying in its pool.
        return room.Owner().GetTransform().Find("SideEnvironmentPoint1")->Owner().ActiveSelf();
    }
};

TEST_F(MapManagerTest, RoomsWhoseCentreLiesWithinTheViewKeepTheirDecorationsBoundsIncludedPooledOnesAsWell) {
    MapManager& manager = MakeManager();
    BaseRoom& entered = Spawn(RoomType::Safe, {100, 0, 0});
    struct Case {
        float X;
        bool On;
    };
    // The entered room stands at x = 100 and the view reaches 60, limit included: 160 and 40 are
    // exactly 60 away and stay on, while 161 and 39 are 61 away and go off. The last room, 30
    // away, starts with its decorations off to show that they are switched on again.
    const Case cases[] = {{160, true}, {161, false}, {40, true}, {39, false}, {130, true}};
    std::vector<BaseRoom*> rooms;
    for (const Case& c : cases) rooms.push_back(&Spawn(RoomType::Dangerous, {c.X, 0, 0}));
    rooms.back()->DeactivateEnvironment();
    ReturnToPool(*rooms[1]);

    manager.ActivateNearbyRoomsEnvironment(entered, MapManager::ENVIRONMENT_VIEW_DISTANCE);

    EXPECT_TRUE(DecorationsOn(entered));
    for (size_t i = 0; i < rooms.size(); ++i) EXPECT_EQ(DecorationsOn(*rooms[i]), cases[i].On) << "room at " << cases[i].X;
    EXPECT_FALSE(rooms[1]->Owner().ActiveSelf()) << "the room keeps its own state";
}

TEST_F(MapManagerTest, GetRoomFindsTheFirstHandOutOfATypeEvenOneBackInItsPool) {
    MapManager& manager = MakeManager();
    EXPECT_EQ(manager.GetRoom(RoomType::End), nullptr);
    BaseRoom& first = Spawn(RoomType::Safe, {0, 0, 0});
    Spawn(RoomType::Safe, {20, 0, 0});
    BaseRoom& end = Spawn(RoomType::End, {40, 0, 0});
    // The returned room stays in the list of hand-outs, and the search must still prefer it to the
    // active Safe room at x = 20.
    ReturnToPool(first);
    EXPECT_EQ(manager.GetRoom(RoomType::Safe), &first);
    EXPECT_EQ(manager.GetRoom(RoomType::End), &end);
    EXPECT_EQ(manager.GetRoom(RoomType::Dangerous), nullptr);
}

struct ModeCase {
    GameModeType Mode;
    bool SwitchesDecorations;
};

std::string ModeName(const testing::TestParamInfo<ModeCase>& info) {
    switch (info.param.Mode) {
    case GameModeType::Level: return "Level";
    case GameModeType::Endless: return "Endless";
    case GameModeType::Tutorial: return "Tutorial";
    }
    return "Other";
}

class MapManagerMode : public MapManagerTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(MapManagerMode, BuildsTheModesControllerThenYieldsAFrameTicksItEveryFrameAndDisposesItWithTheScene) {
    MapManager& manager = MakeManager();
    ProbeController* probe = nullptr;
    Counts seen;
    int builds = 0;
    for (GameModeType mode : {GameModeType::Level, GameModeType::Endless, GameModeType::Tutorial}) {
        // Each builder copies its own mode, because the loop variable is gone by the time the
        // builder runs. All three modes have one, so building for the wrong mode fails the first
        // check.
        manager.SetControllerBuilder(mode, [&, mode](const MapControllerArguments& arguments) {
            EXPECT_EQ(mode, GetParam().Mode);
            EXPECT_EQ(&arguments.StartSpawnPoint, &Anchor.GetTransform());
            EXPECT_EQ(&arguments.RoomSpawner, &Spawner());
            EXPECT_EQ(arguments.DangerousRoomOffset, 2);
            EXPECT_EQ(arguments.EnvironmentViewDistance, 60);
            ++builds;
            auto made = std::make_unique<ProbeController>(seen);
            probe = made.get();
            return made;
        });
    }
    BaseRoom& entered = Spawn(RoomType::Safe, {0, 0, 0});
    BaseRoom& far = Spawn(RoomType::Safe, {200, 0, 0});
    App.Tick(0.02f);
    EXPECT_EQ(manager.Controller(), nullptr) << "nothing before Initialize";

    GameMode mode;
    mode.SetGameMode(GetParam().Mode);
    bool done = false;
    // The lambda needs a name: a coroutine lambda reaches its captures through the lambda object,
    // and a temporary would be gone when the routine resumes in the next frame.
    auto driver = [&]() -> Engine::Routine {
        co_await manager.Initialize(mode);
        done = true;
    };
    // Starting the routine runs it up to its first wait, so the controller is built and
    // initialized before this call returns.
    manager.StartRoutine(driver());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(manager.Controller(), probe);
    EXPECT_EQ(seen.Initialized, 1);
    EXPECT_FALSE(done) << "the caller goes on one frame later";
    int ticksBefore = seen.Ticks;
    App.Tick(0.02f);
    EXPECT_TRUE(done);
    App.Tick(0.02f);
    EXPECT_EQ(seen.Ticks, ticksBefore + 2);

    // In Level and Endless the manager has one handler on this event, and the room 200 away loses
    // its decorations. In Tutorial nobody listens and they stay on.
    probe->OnChangeRoomsActivity.Invoke(entered);
    EXPECT_EQ(DecorationsOn(far), !GetParam().SwitchesDecorations);
    EXPECT_EQ(probe->OnChangeRoomsActivity.Count(), GetParam().SwitchesDecorations ? 1u : 0u);

    Engine::GameObject::Destroy(manager.Owner());
    App.Tick(0.02f);
    EXPECT_EQ(seen.Disposed, 1);
    // Zero means the manager took its handler off before it let go of the controller.
    EXPECT_EQ(seen.HandlersLeft, 0u);
    EXPECT_EQ(builds, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, MapManagerMode,
                         testing::Values(ModeCase{GameModeType::Level, true}, ModeCase{GameModeType::Endless, true},
                                         ModeCase{GameModeType::Tutorial, false}),
                         ModeName);

TEST_F(MapManagerTest, AModeWithoutAControllerGetsNoneAndTheTickDoesNothing) {
    MapManager& manager = MakeManager();
    GameMode mode;
    mode.SetGameMode(GameModeType::Endless);
    // No builder was set for Endless, so the frame that follows has to get by with a null
    // controller.
    manager.StartRoutine(manager.Initialize(mode));
    App.Tick(0.02f);
    EXPECT_EQ(manager.Controller(), nullptr);
}

using RoomSpawnerTest = MapWorld;

TEST_F(RoomSpawnerTest, ASpawnPlacesAndDressesAPooledRoomAndListsEveryHandOutAReusedOneTwice) {
    BaseRoom* room = Spawner().Spawn(Request(RoomType::Safe, {25, 0, 3}));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetTransform().Position(), glm::vec3(25, 0, 3));
    EXPECT_NE(room->Owner().GetTransform().Find("WallPoint1/Wall"), nullptr) << "dressed from the theme";
    ReturnToPool(*room);
    Step();
    BaseRoom* again = Spawner().Spawn(Request(RoomType::Safe, {50, 0, 0}));
    BaseRoom* start = Spawner().Spawn(Request(RoomType::Start, {0, 0, 0}));
    EXPECT_EQ(again, room);
    // The list holds hand-outs, not distinct rooms, in the order of the calls: the reused Safe
    // room came out twice and stands there twice.
    EXPECT_EQ(Spawner().AllObject(), (std::vector<BaseRoom*>{room, room, start}));
    Step();
    EXPECT_EQ(room->Owner().GetComponentsInChildren<Engine::BoxCollider>().size(), 2u + 2u + 1u)
        << "the last dressing's walls and fields replace the previous ones";
}

TEST_F(RoomSpawnerTest, ARequestOfAnotherKindAndAKeyWithoutAPoolAreErrors) {
    // The key names an existing pool, so it is the request's type that fails; std::bad_cast is
    // what a failed dynamic_cast to a reference throws.
    EXPECT_THROW(Spawner().Spawn(GamePlay::Entities::BaseSpawnData("Safe", {0, 0, 0})), std::bad_cast);
    GamePlay::Map::Rooms::Data::RoomSpawnData nowhere("Corridor", {0, 0, 0}, nullptr, false, false);
    EXPECT_THROW(Spawner().Spawn(nowhere), std::out_of_range);
    EXPECT_TRUE(Spawner().AllObject().empty());
}

} // namespace
