/*
 * Rooms are spawned or built by hand, a stub character is moved in and out of them, and the tests
 * read what changed. Respawn point, safe zone, stopwatch and door results come out of physics
 * events, so they depend on the steps taken between placing a body and reading a value. Two
 * parameterised suites run one body over four room types, first for entry and exit, then for the
 * built object tree. The last tests cover a dangerous room's lists and the return of objects to
 * pools, where the order of returns decides which object comes out next.
 */
#include "MapWorld.h"

#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "GamePlay/Map/Rooms/Variables/StartRoom.h"
#include "Services/ObjectPool/ObjectPool.h"

#include "engine/Core/Log.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Platform/Random.h"
#include "engine/Render/MeshRenderer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace MapTesting;
using GamePlay::Map::Rooms::Components::Door;
using GamePlay::Map::Rooms::Components::SafeDoor;
using GamePlay::Map::Rooms::Variables::DangerousRoom;
using GamePlay::Map::Rooms::Variables::EndRoom;
using GamePlay::Map::Rooms::Variables::SafeRoom;
using GamePlay::Map::Rooms::Variables::StartRoom;
using Content::RoomContent;
using Strings = std::vector<std::string>;

namespace {

// Outside every room of these tests: beyond the side walls.
constexpr glm::vec3 AWAY{0, 0.5f, 40};

struct EntryCase {
    RoomType Type;
    // True where entry should move the respawn point and switch the safe zone. False expects both
    // to be left alone, though the entry and exit events are still due.
    bool IsSafety;
};

// Names a case after its room type, so a type may stand only once in the suite's list: GoogleTest
// refuses duplicate names.
std::string Name(const testing::TestParamInfo<EntryCase>& info) {
    return GamePlay::Map::Rooms::RoomTypeName(info.param.Type);
}

// MapWorld is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class RoomEntry : public MapWorld, public testing::WithParamInterface<EntryCase> {};

TEST_P(RoomEntry, SafetyRoomsMoveTheRespawnPointOnEntryOnlyAndFlipTheSafeZoneOnEntryAndOnExit) {
    BaseRoom& room = Spawn(GetParam().Type, {40, 0, 0});
    int entries = 0, exits = 0;
    room.OnHaveCharacter.Subscribe([&](BaseRoom& entered) {
        EXPECT_EQ(&entered, &room);
        ++entries;
    });
    room.OnCharacterOut.Subscribe([&] { ++exits; });
    StubCharacter& character = MakeCharacter(AWAY);
    // Stepped with the character outside, so that the next move is a real entry and not a start
    // inside the room.
    Step();

    // The spot is off the room's centre on purpose: the respawn point expected below is the room's
    // own position (40, 0, 0), not where the character stands. The counters are read with no Step
    // between, so Put has to bring the events about itself.
    Put(character, {43, 0.5f, 2});
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(character.InSafeZone, GetParam().IsSafety);
    EXPECT_EQ(Points().Point, GetParam().IsSafety ? glm::vec3(40, 0, 0) : glm::vec3(0));

    Put(character, AWAY);
    EXPECT_EQ(exits, 1);
    // One flip on entry and one on exit. The count catches a zone switched twice, which the flag
    // alone would hide.
    EXPECT_EQ(character.Flips, GetParam().IsSafety ? 2 : 0);
    EXPECT_FALSE(character.InSafeZone);
    EXPECT_EQ(Points().Point, GetParam().IsSafety ? glm::vec3(40, 0, 0) : glm::vec3(0)) << "the point stays on exit";
}

INSTANTIATE_TEST_SUITE_P(EveryType, RoomEntry,
                         testing::Values(EntryCase{RoomType::Safe, true}, EntryCase{RoomType::Start, true},
                                         EntryCase{RoomType::End, true}, EntryCase{RoomType::Dangerous, false}),
                         Name);

using RoomTest = MapWorld;

TEST_F(RoomTest, TheLastSafetyRoomEnteredHoldsTheRespawnPointAndOtherBodiesAreNotTheCharacter) {
    Spawn(RoomType::Safe, {40, 0, 0});
    Spawn(RoomType::Safe, {100, 0, 0});
    StubCharacter& character = MakeCharacter(AWAY);
    // The stranger has a rigidbody and a collider, so it can touch a room as a body does; what it
    // lacks is the character's component.
    Engine::GameObject& stranger = Engine::GameObject::Create("Stranger");
    stranger.AddComponent<Engine::Rigidbody>();
    stranger.AddComponent<Engine::SphereCollider>();
    stranger.GetTransform().SetPosition(AWAY);
    Step();

    Put(character, {100, 0.5f, 0});
    EXPECT_EQ(Points().Point, glm::vec3(100, 0, 0));
    // Goes straight from one room into the other, so an exit and an entry come from the same move.
    // The exit from the room at 100 must not disturb the point set by the room at 40.
    Put(character, {40, 0.5f, 0});
    EXPECT_EQ(Points().Point, glm::vec3(40, 0, 0));
    Put(character, AWAY);
    Put(character, {40, 0.5f, 0});
    EXPECT_EQ(Points().Point, glm::vec3(40, 0, 0)) << "a repeated entry rewrites it too";
    // In at 100, out of 100, in at 40, out to AWAY, in at 40 again: five flips.
    EXPECT_EQ(character.Flips, 5);

    // A value that is neither room's position, so a write by either room would show.
    Points().Point = glm::vec3(7);
    stranger.GetTransform().SetPosition({100, 0.5f, 0});
    Step();
    EXPECT_EQ(Points().Point, glm::vec3(7)) << "a body without the character's component changes nothing";
}

TEST_F(RoomTest, TheStartRoomResetsTheRunStopwatchOnEveryHandOutAndStartsItOnTheFirstExitOnly) {
    // The spawn alone already causes the reset, before there is a character.
    Spawn<StartRoom>(RoomType::Start, {0, 0, 0});
    EXPECT_EQ(Timer.Calls, (Strings{"Reset BattleStarsTimer"}));
    StubCharacter& character = MakeCharacter({0, 0.5f, 0});
    Step();
    // Two full walks out and back. The second exit must not start the stopwatch again, and neither
    // return may reset it.
    for (int walk = 0; walk < 2; ++walk) {
        Put(character, AWAY);
        Put(character, {0, 0.5f, 0});
    }
    EXPECT_EQ(Timer.Calls, (Strings{"Reset BattleStarsTimer", "Start BattleStarsTimer"}));
}

TEST_F(RoomTest, TheEndDoorOpensInsideClosesOutsideAndOnlyWalkingThroughItEndsTheRunOnceWhateverTheHandOut) {
    // The end door stands near the room's high-x end: the centre at 40 plus half the length, less
    // the door's inset.
    const float doorX = 40 + RoomContent::END_LENGTH / 2 - RoomContent::END_DOOR_INSET;
    StubCharacter& character = MakeCharacter(AWAY);
    int ends = 0;
    // The second pass spawns after the first room went back to its pool, so it shows that a reused
    // room keeps no handlers or state from its earlier use.
    for (int handOut = 1; handOut <= 2; ++handOut) {
        auto& room = Spawn<EndRoom>(RoomType::End, {40, 0, 0});
        // Handlers from the first hand-out would count twice and open the old door.
        room.OnLevelEnd.Clear();
        room.OnLevelEnd.Subscribe([&] { ++ends; });
        ASSERT_NE(room.Door(), nullptr);
        EXPECT_EQ(room.OnHaveCharacter.Count(), 1u) << "only the current door opens";
        EXPECT_EQ(room.OnCharacterOut.Count(), 1u);
        Step();

        // Four units before the centre: inside the room, which opens the door, but short of the
        // door itself.
        Put(character, {36, 0.5f, 0});
        EXPECT_TRUE(room.Door()->IsOpen());
        Put(character, AWAY);
        EXPECT_FALSE(room.Door()->IsOpen());
        // The counter runs across both passes, so before the walk it still holds the earlier
        // pass's total: 0 in the first, 1 in the second.
        EXPECT_EQ(ends, handOut - 1) << "being in the room is not enough";

        Put(character, {36, 0.5f, 0});
        // Walked and not placed, because the run ends on passing through the door.
        WalkTo(character, {doorX, 0.5f, 0});
        EXPECT_EQ(ends, handOut) << "hand-out " << handOut;
        Put(character, AWAY);
        ReturnToPool(room);
        Step();
    }
}

TEST_F(RoomTest, TheSafeRoomsBounderIsAWallOnlyWhileLockedAndEveryActivationUnlocksIt) {
    auto& room = Spawn<SafeRoom>(RoomType::Safe, {40, 0, 0});
    ASSERT_NE(room.BounderDoor(), nullptr);
    // NameToLayer gives a layer's index, while the raycast takes a bit mask, hence the shift.
    const uint32_t walls = 1u << Engine::Physics::NameToLayer("Wall");
    // Casts from x = 35 towards lower x for 10 units, so it covers x from 35 to 25 on the room's
    // low-x side. Only the wall layer counts, and the name of the object hit tells the field from
    // an ordinary wall.
    auto rayBack = [&] {
        Engine::RaycastHit hit;
        bool met = Engine::Physics::Raycast({35, 0.5f, 0}, {-1, 0, 0}, 10, walls, hit);
        return met ? hit.Collider->Owner().Name : std::string("nothing");
    };
    Step();
    EXPECT_FALSE(room.BounderDoor()->IsLocked());
    EXPECT_EQ(rayBack(), "nothing");

    room.ActivateBounder();
    // The lock is changed first and physics stepped after, so the ray meets the collider in its
    // new state.
    Step();
    EXPECT_TRUE(room.BounderDoor()->IsLocked());
    EXPECT_EQ(rayBack(), RoomContent::SAFE_FIELD);

    // Switching the room off unlocks it at once, with no step needed.
    room.Deactivate();
    EXPECT_FALSE(room.BounderDoor()->IsLocked());
    // Locks the room while it is switched off. Activate must clear that lock as well, or the room
    // would be handed out already shut.
    room.ActivateBounder();
    room.Activate();
    EXPECT_FALSE(room.BounderDoor()->IsLocked());
    // Unlocking a bounder that is not locked must change nothing.
    room.DeactivateBounder();
    EXPECT_FALSE(room.BounderDoor()->IsLocked());
}

struct TemplateCase {
    RoomType Type;
    float Length;
    // Number of box colliders on the wall layer anywhere under the room, not the number of wall
    // objects.
    size_t Walls;
    // The first two each stand for one Door; SafeDoors stands for a pair of SafeDoor components.
    bool StartDoor, EndDoor, SafeDoors;
};

std::string TemplateName(const testing::TestParamInfo<TemplateCase>& info) {
    return GamePlay::Map::Rooms::RoomTypeName(info.param.Type);
}

class RoomTemplate : public MapWorld, public testing::WithParamInterface<TemplateCase> {};

TEST_P(RoomTemplate, HasItsSizeItsWallsAndItsDoorsAndSwitchesItsDecorationAnchors) {
    const TemplateCase& c = GetParam();
    BaseRoom& room = Spawn(c.Type, {0, 0, 0});
    EXPECT_EQ(room.RoomType(), c.Type);
    EXPECT_FLOAT_EQ(room.GetLengthX(0), c.Length);
    // The argument is taken off the length, so 0 gives the full size.
    EXPECT_FLOAT_EQ(room.GetLengthX(4.5f), c.Length - 4.5f);
    EXPECT_FLOAT_EQ(room.GetWidthZ(0), RoomContent::ROOM_WIDTH);
    Engine::GameObject& root = room.Owner();
    auto boxes = root.GetComponentsInChildren<Engine::BoxCollider>();
    // Boxes on other layers are left out, so only colliders that act as walls are counted.
    auto walls = std::count_if(boxes.begin(), boxes.end(), [](Engine::BoxCollider* box) {
        return box->Owner().Layer() == Engine::Physics::NameToLayer("Wall");
    });
    EXPECT_EQ(static_cast<size_t>(walls), c.Walls);
    EXPECT_EQ(root.GetComponentsInChildren<Door>().size(), (c.StartDoor ? 1u : 0u) + (c.EndDoor ? 1u : 0u));
    EXPECT_EQ(root.GetComponentsInChildren<SafeDoor>().size(), c.SafeDoors ? 2u : 0u);

    // Counts the anchors that exist and are switched on. A missing one is skipped without failing,
    // since not each room type is expected to show all three.
    auto anchorsOn = [&] {
        int on = 0;
        for (const char* name : {"SideEnvironmentPoint1", "SideEnvironmentPoint2", "EdgeEnvironmentPoint"}) {
            if (Engine::Transform* anchor = root.GetTransform().Find(name)) on += anchor->Owner().ActiveSelf() ? 1 : 0;
        }
        return on;
    };
    const int anchors = (c.Type == RoomType::Start || c.Type == RoomType::End) ? 3 : 2;
    EXPECT_EQ(anchorsOn(), anchors);
    // Only the anchors go off, not the room. Their number must come back exactly, so that an
    // anchor the type does not use is not switched on by mistake.
    room.DeactivateEnvironment();
    EXPECT_EQ(anchorsOn(), 0);
    EXPECT_TRUE(root.ActiveSelf()) << "the room itself keeps its state";
    room.ActivateEnvironment();
    EXPECT_EQ(anchorsOn(), anchors);
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, RoomTemplate,
    testing::Values(TemplateCase{RoomType::Safe, RoomContent::SAFE_LENGTH, 2, false, false, true},
                    TemplateCase{RoomType::Dangerous, RoomContent::DANGEROUS_LENGTH, 2, false, false, false},
                    TemplateCase{RoomType::Start, RoomContent::START_LENGTH, 3, true, false, false},
                    TemplateCase{RoomType::End, RoomContent::END_LENGTH, 3, false, true, false}),
    TemplateName);

TEST_F(RoomTest, FloorsWallsDoorsAndFieldsReadApartAndEveryFloorWearsTheThemesFloor) {
    // Reads the colour of the part at a path below the room. It checks with EXPECT because
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value; a missing part
    // therefore fails the test and yields -1 in each channel, which is no real colour.
    auto colourOf = [](Engine::GameObject& root, const char* path) {
        Engine::Transform* part = root.GetTransform().Find(path);
        EXPECT_NE(part, nullptr) << path;
        auto* renderer = part ? part->Owner().GetComponent<Engine::MeshRenderer>() : nullptr;
        EXPECT_NE(renderer, nullptr) << path;
        EXPECT_NE(renderer ? renderer->GetMesh() : nullptr, nullptr) << path;
        return renderer ? renderer->GetMaterial().Colour : glm::vec4(-1);
    };
    auto& safe = Spawn<SafeRoom>(RoomType::Safe, {0, 0, 0});
    Engine::GameObject& dangerous = Spawn(RoomType::Dangerous, {25, 0, 0}).Owner();
    Engine::GameObject& start = Spawn(RoomType::Start, {-20, 0, 0}).Owner();
    const glm::vec4 safeFloor = colourOf(safe.Owner(), "Floor");
    const glm::vec4 wall = colourOf(safe.Owner(), "WallPoint1/Wall");
    const std::string plank = std::string("StartDoorPoint/StartDoor/") + RoomContent::DOOR_GATE + "/Plank0";
    const glm::vec4 door = colourOf(start, plank.c_str());
    const std::string sheet = std::string("LeftSafeRoomDoorPoint/SafeRoomDoor/") + RoomContent::SAFE_FIELD + "/" +
                              RoomContent::FIELD_RISE + "/" + RoomContent::FIELD_SHEET;
    const glm::vec4 field = colourOf(safe.Owner(), sheet.c_str());
    const std::vector<glm::vec4> looks{safeFloor, wall, door, field};
    // Compares each pair once: four looks give six comparisons.
    for (size_t i = 0; i < looks.size(); ++i) {
        for (size_t j = i + 1; j < looks.size(); ++j) EXPECT_NE(looks[i], looks[j]) << i << " and " << j;
    }
    // The floor is the theme's, whatever the room.
    for (Engine::GameObject* room : {&safe.Owner(), &dangerous, &start}) {
        auto* floor = room->GetTransform().Find("Floor")->Owner().GetComponent<Engine::MeshRenderer>();
        // Compares the shared material itself and not its colour, so a private copy that merely
        // looks the same would fail.
        EXPECT_EQ(floor->SharedMaterial(), RoomContent::BaseEnvironment().MainFloor) << room->Name;
    }
    EXPECT_LT(field.w, 1.0f) << "the field is see-through";

    // The lock swaps the field's look, and unlocking must bring back the exact colour read before
    // it.
    safe.ActivateBounder();
    EXPECT_EQ(colourOf(safe.Owner(), sheet.c_str()), RoomContent::LockedFieldMaterial()->Colour);
    safe.DeactivateBounder();
    EXPECT_EQ(colourOf(safe.Owner(), sheet.c_str()), field);
}

TEST_F(RoomTest, ADangerousRoomKeepsItsEnemyListAddsPickupCountsAndDrawsPointsInsideItsFloor) {
    auto& room = Spawn<DangerousRoom>(RoomType::Dangerous, {100, 0, 5});
    EXPECT_TRUE(room.UsedEnemies().empty()) << "no enemies yet: it activates empty";
    const DangerousRoom::EnemyConfigs level;
    // Handing over an empty list is allowed and leaves the room's own list empty.
    room.AddEnemies(level);
    EXPECT_TRUE(room.EnemyData().empty());

    room.AddResources({{"Star", 3}, {"Coin", 1}});
    // Counts of the same name are added up, not replaced: Coin is 1 + 2 = 3, while Star and Gem
    // keep their single amounts.
    room.AddResources({{"Coin", 2}, {"Gem", 1}});
    EXPECT_EQ(room.Resources(), (DangerousRoom::ResourceCounts{{"Star", 3}, {"Coin", 3}, {"Gem", 1}}));

    // A fixed seed makes the 200 draws the same on each run.
    Engine::Random::Seed(7);
    // The offset is taken off the whole length before halving, so half of it stays free at each
    // end. The width below works the same way, and the centre at (100, 5) shows that points are
    // drawn around the room and not around the origin.
    const float halfLength = (RoomContent::DANGEROUS_LENGTH - DangerousRoom::BORDER_OFFSET) / 2;
    const float halfWidth = (RoomContent::ROOM_WIDTH - DangerousRoom::BORDER_OFFSET) / 2;
    for (int i = 0; i < 200; ++i) {
        glm::vec3 point = room.GenerateRandomPosition();
        EXPECT_GE(point.x, 100 - halfLength);
        EXPECT_LE(point.x, 100 + halfLength);
        EXPECT_FLOAT_EQ(point.y, 0.5f);
        EXPECT_GE(point.z, 5 - halfWidth);
        EXPECT_LE(point.z, 5 + halfWidth);
    }
}

// The endless generator builds a room's list, hands it over and lets it go: the room spawns
// from its own copy, on this activation and on every later one.
TEST_F(RoomTest, ADangerousRoomSpawnsFromItsOwnCopyOfTheListItWasHanded) {
    RecordingEnemySpawner enemies;
    // Bound before the room is spawned, so that the room can be given this recording spawner.
    Scope.Bind<RecordingEnemySpawner>().As<GamePlay::ISpawner<GamePlay::Entities::Enemies::Enemy>>().FromInstance(enemies);
    GamePlay::Entities::Enemies::Configs::BaseEnemyConfig striker(GamePlay::Entities::Enemies::EnemyType::Striker);
    auto& room = Spawn<DangerousRoom>(RoomType::Dangerous, {0, 0, 0});
    {
        // The list dies at the end of this block, before the room is activated again. Only the
        // list is copied: its entries are pointers, so the striker config has to outlive the
        // room's use of it.
        auto built = std::make_unique<DangerousRoom::EnemyConfigs>(DangerousRoom::EnemyConfigs{&striker, &striker});
        room.AddEnemies(*built);
    }
    room.Deactivate();
    room.Activate();
    room.Deactivate();
    room.Activate();
    // Two entries on two activations make four requests. The same config listed twice counts
    // twice, and the first activation, at the spawn, had no enemies to ask for.
    ASSERT_EQ(enemies.Requests.size(), 4u);
    for (const auto& request : enemies.Requests) EXPECT_EQ(request.Config, &striker);
}

// A dangerous room that is handed its spawns by hand, as its spawners will hand them.
struct FilledRoom : DangerousRoom {
    using DangerousRoom::DangerousRoom;
    using DangerousRoom::KeepEnemy;
    using DangerousRoom::KeepResource;
};

TEST_F(RoomTest, DeactivatingADangerousRoomReturnsOnlyTheSpawnsItStillHolds) {
    Engine::ScopedLogCapture log;
    Engine::GameObject& holder = Engine::GameObject::Create("Enemies");
    Services::ObjectPool::ObjectPool enemies(Engine::Template{"Enemy", [](Engine::GameObject&) {}}, 0, &holder.GetTransform());
    Engine::GameObject& roomObject = Engine::GameObject::Create("Room");
    BaseRoom::Layout layout;
    layout.RoomType = RoomType::Dangerous;
    auto& room = roomObject.AddComponent<FilledRoom>(std::move(layout));

    // Five objects from one pool, each to meet a different fate before the room is switched off.
    Engine::GameObject& held = enemies.GetFreeElement();
    Engine::GameObject& killed = enemies.GetFreeElement();
    Engine::GameObject& reused = enemies.GetFreeElement();
    Engine::GameObject& destroyed = enemies.GetFreeElement();
    Engine::GameObject& pickup = enemies.GetFreeElement();
    for (Engine::GameObject* enemy : {&held, &killed, &reused, &destroyed}) room.KeepEnemy(*enemy);
    room.KeepResource(pickup);

    // Back by other means before the room is switched off; one of them already serves another room.
    reused.GetComponent<Services::ObjectPool::PoolDestroyable>()->DestroyObject();
    killed.GetComponent<Services::ObjectPool::PoolDestroyable>()->DestroyObject();
    // The pool gives out its oldest return first. That is why the reused one was sent back before
    // the killed one: it is now active for somebody else, and the killed one stays free.
    EXPECT_EQ(&enemies.GetFreeElement(), &reused);
    // Gone for good and not returned. The room still has it on its books and must cope with that.
    Engine::GameObject::Destroy(destroyed);

    room.Deactivate();
    // A second switch-off finds nothing left to hand back; returning the same spawns again would
    // show in the log.
    room.Deactivate();

    EXPECT_FALSE(held.ActiveSelf());
    EXPECT_FALSE(pickup.ActiveSelf());
    EXPECT_TRUE(reused.ActiveSelf()) << "another user's now";
    EXPECT_FALSE(roomObject.ActiveSelf());
    EXPECT_TRUE(log->Entries.empty()) << "nothing was returned twice";
    // Free now, oldest first: the killed one, then the two the room sent back; then a new one.
    EXPECT_EQ(&enemies.GetFreeElement(), &killed);
    // The pickup comes out before the held enemy, so the room sent back its pickups first and its
    // enemies after them.
    EXPECT_EQ(&enemies.GetFreeElement(), &pickup);
    EXPECT_EQ(&enemies.GetFreeElement(), &held);
    Engine::GameObject& fresh = enemies.GetFreeElement();
    // The reused one is still in use, so the pool may not give it out even when it has run dry.
    EXPECT_NE(&fresh, &reused);
}

TEST_F(RoomTest, ARoomReturnedTwiceIsInItsPoolOnceAndHandedOutOnce) {
    Engine::ScopedLogCapture log;
    BaseRoom& room = Spawn(RoomType::Safe, {20, 0, 0});
    ReturnToPool(room);
    ReturnToPool(room);
    EXPECT_FALSE(room.Owner().ActiveSelf());

    BaseRoom& again = Spawn(RoomType::Safe, {40, 0, 0});
    // Were the room in its pool twice, this second spawn would hand out the very object that is
    // already in use.
    BaseRoom& other = Spawn(RoomType::Safe, {60, 0, 0});
    EXPECT_EQ(&again, &room);
    EXPECT_NE(&other, &room) << "the second return did not put it in the pool twice";
    EXPECT_EQ(again.GetTransform().Position(), glm::vec3(40, 0, 0));
}

} // namespace
