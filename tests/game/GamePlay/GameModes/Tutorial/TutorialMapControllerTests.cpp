/*
 * Drives the tutorial's map controller in a test world with pooled enemies whose movers only
 * record their speed. Make builds the room list and the controller, Enter reports a room entry
 * directly, and Step or Seconds advance the world so that the controller's routine can run. Make
 * must come first, since Live, Room and Enter all read the controller's map. The later tests leave
 * the controller out and work on a TriggerNotificator or a TutorialControl by itself. The views
 * the controller calls are lambdas that write into the fixture's counters.
 */
#include "../../Map/MapWorld.h"

#include "Content/FirstRunContent.h"
#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/Entities/IMoveable.h"
#include "GamePlay/GameModes/Tutorial/TriggerNotificator.h"
#include "GamePlay/GameModes/Tutorial/TutorialConfig.h"
#include "GamePlay/GameModes/Tutorial/TutorialControl.h"
#include "GamePlay/GameModes/Tutorial/TutorialMapController.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "Services/Coroutines/CoroutineServices.h"
#include "Services/ObjectPool/ObjectPool.h"

#include "engine/Core/Log.h"
#include "engine/Physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace MapTesting;
using GamePlay::Entities::Enemies::Enemy;
using GamePlay::GameModes::Tutorial::TriggerNotificator;
using GamePlay::GameModes::Tutorial::TutorialConfig;
using GamePlay::GameModes::Tutorial::TutorialControl;
using GamePlay::GameModes::Tutorial::TutorialMapController;
using GamePlay::GameModes::Tutorial::TutorialProgressView;

namespace {

// A mover that only remembers the speed it was last sent to.
struct StubMove : Engine::Component, GamePlay::Entities::IMoveable {
    // -1 means that no speed was ever set, which a test can tell from an enemy that was told to
    // stand at 0.
    float Speed = -1;
    glm::quat Heading{1, 0, 0, 0};
    Engine::Event<float> SpeedChanged;
    glm::quat Rotation() const override { return Heading; }
    void SetRotation(const glm::quat& rotation) override { Heading = rotation; }
    float StartSpeed() const override { return 0; }
    void SetStartSpeed(float) override {}
    Engine::Event<float>& OnMoveSpeedChanged() override { return SpeedChanged; }
    // The second argument is ignored, so the new speed can be read at once without stepping the
    // world.
    void ChangeSpeed(float targetSpeed, float) override { Speed = targetSpeed; }
    void FrostSwitch(bool) override {}
    void Reinitialize() override {}
};

// Hands out pooled enemies with a stub mover, as the enemy spawner does.
struct PooledEnemySpawner : GamePlay::ISpawner<Enemy> {
    // Declared before the pool, which takes this object's transform when it is built.
    Engine::GameObject& Holder = Engine::GameObject::Create("Enemies");
    Services::ObjectPool::ObjectPool Pool{Engine::Template{"Enemy",
                                                           [](Engine::GameObject& root) {
                                                               root.AddComponent<StubMove>();
                                                               root.AddComponent<Enemy>();
                                                           }},
                                          0, &Holder.GetTransform()};
    std::vector<Enemy*> All;
    const std::vector<Enemy*>& AllObject() const override { return All; }
    Enemy* Spawn(const GamePlay::Entities::BaseSpawnData& data) override {
        // A cast to a reference throws std::bad_cast for any other kind of data, so a wrong
        // request fails here and not later.
        const auto& request = dynamic_cast<const GamePlay::Entities::Enemies::Spawn::EnemySpawnData&>(data);
        Enemy* enemy = Pool.GetFreeElement().GetComponent<Enemy>();
        enemy->Initialize(*request.Config(), request.Position(), glm::quat(1, 0, 0, 0));
        // The pool can hand out an enemy that was out before; the search keeps it from being
        // listed twice.
        if (std::find(All.begin(), All.end(), enemy) == All.end()) All.push_back(enemy);
        return enemy;
    }
};

// Works only on enemies built from the pool's template above, which puts a StubMove beside the
// Enemy.
float SpeedOf(Enemy& enemy) { return enemy.Owner().GetComponent<StubMove>()->Speed; }

class TutorialMapControllerTest : public MapWorld {
protected:
    // The spawner is bound here, in the constructor, so it is in place before any test calls Make.
    TutorialMapControllerTest() {
        Scope.Bind<PooledEnemySpawner>().As<GamePlay::ISpawner<Enemy>>().FromInstance(Enemies);
        for (RoomType type : ALL_TYPES) {
            Engine::GameObject& copy = Engine::Instantiate(Content::RoomContent::RoomTemplate(type), &Templates.GetTransform());
            TemplateRooms.push_back(copy.GetComponent<BaseRoom>());
        }
        // The copies are templates and not part of the map, so their common parent is switched off
        // once the last one has been added.
        Templates.SetActive(false);
    }

    // `enemies` per dangerous room, in list order.
    TutorialMapController& Make(const std::vector<RoomType>& list, std::vector<int> enemies = {},
                                Engine::Transform* character = nullptr) {
        // The list is rebuilt from nothing, so rooms left by an earlier call do not add up.
        Config.RoomsData.clear();
        std::size_t dangerous = 0;
        for (RoomType type : list) {
            GamePlay::Map::Rooms::Data::RoomData room;
            room.RoomType = type;
            // The counter moves only on dangerous rooms. With EXAMPLE and {2, 3}, the room at
            // index 1 gets two enemies and the one at index 3 gets three; dangerous rooms beyond
            // the end of the list get none.
            if (type == RoomType::Dangerous && dangerous < enemies.size()) {
                room.Enemies.assign(static_cast<std::size_t>(enemies[dangerous++]), &Just);
            }
            Config.RoomsData.push_back(room);
        }
        // The view only records: how often the panels were set up, and each progress value in the
        // order it was pushed.
        TutorialProgressView view{[this] { ++PanelsSetUp; }, [this](float progress) { Pushed.push_back(progress); }};
        Controller = std::make_unique<TutorialMapController>(
            Spawner(), Config, GamePlay::Map::RoomDressing{&MapTesting::BaseLook()}, view, Anchor.GetTransform(), TemplateRooms,
            character, 2, 60, Runner, Content::FirstRunContent::TutorialControlTemplate());
        // This places the opening map, so tests can look at the live rooms as soon as Make
        // returns. The returned reference holds until the next Make, which replaces the
        // controller.
        Controller->Initialize();
        return *Controller;
    }

    // Maps each live room's index to its x position, so one comparison checks both which rooms
    // exist and where they stand.
    std::map<int, float> Live() const {
        std::map<int, float> live;
        for (const auto& [index, room] : Controller->Map().RoomHandler()) live[index] = room->GetTransform().Position().x;
        return live;
    }
    // Asking for a room that is not live throws, so the test stops at the lookup with the index in
    // the message.
    BaseRoom& Room(int index) const {
        for (const auto& [recorded, room] : Controller->Map().RoomHandler()) {
            if (recorded == index) return *room;
        }
        throw std::out_of_range("no live room " + std::to_string(index));
    }
    // Reports the entry straight to the map, with no character or physics involved.
    void Enter(int index) { Controller->Map().ChangeRoomsActivity(Room(index)); }
    // The added half rounds to the nearest step. If the division gives 44.9999, the cast alone
    // would yield 44 steps and this yields 45.
    void Seconds(float seconds) { Step(static_cast<int>(seconds / Engine::Time::FIXED_DELTA_TIME + 0.5f)); }

    // The stub enemies have no routine runner, and say so.
    Engine::ScopedLogCapture Log;
    Engine::GameObject& RunnerObject = Engine::GameObject::Create("ProjectContext");
    Services::Coroutines::CoroutineServices& Runner = RunnerObject.AddComponent<Services::Coroutines::CoroutineServices>();
    PooledEnemySpawner Enemies;
    // The room lists hold pointers to this one config, so it has to live as long as Config does.
    GamePlay::Entities::Enemies::Configs::BaseEnemyConfig Just{GamePlay::Entities::Enemies::EnemyType::Just};
    Engine::GameObject& Anchor = Engine::GameObject::Create("StartSpawnPoint");
    Engine::GameObject& Templates = Engine::GameObject::Create("RoomTemplates");
    std::vector<const BaseRoom*> TemplateRooms;
    TutorialConfig Config;
    // Declared after Enemies, Just and Config, so it is destroyed before them.
    std::unique_ptr<TutorialMapController> Controller;
    int PanelsSetUp = 0;
    std::vector<float> Pushed;
};

// Lengths of the shipped rooms: Start, Safe and End 20, Dangerous 30.
const std::vector<RoomType> EXAMPLE{RoomType::Start, RoomType::Dangerous, RoomType::Safe,
                                    RoomType::Dangerous, RoomType::Safe, RoomType::End};

TEST_F(TutorialMapControllerTest, TheOpeningMapIsOneStepThenTheHudOneFrameLater) {
    // The start room is centred on 0 and the End room stands at 120, with nothing between them
    // until the first entry.
    Make(EXAMPLE, {2, 3});
    // Sum of lengths 140, less the placed start room's 20.
    EXPECT_EQ(Live(), (std::map<int, float>{{0, 0}, {5, 120}}));
    // The panels must not be set up within Make itself; the single step after this line is the
    // frame they wait for.
    EXPECT_EQ(PanelsSetUp, 0);
    Step();
    EXPECT_EQ(PanelsSetUp, 1);
}

// Positions are room centres, so neighbours stand half of each length apart: 10 + 15 = 25, then 15
// + 10 more is 50, and on to 75 and 100. The last streamed room ends at 110, exactly where the End
// room placed at 120 begins.
TEST_F(TutorialMapControllerTest, TheFirstEntryStreamsAsTheCampaignDoesPastASafeRoomExactlySixtyAhead) {
    Make(EXAMPLE, {2, 3});
    Step();
    Enter(0);
    // 10 + 30 + 20 is 60 at the Safe room of index 2, not beyond: the walk goes on to index 4.
    EXPECT_EQ(Live(), (std::map<int, float>{{0, 0}, {1, 25}, {2, 50}, {3, 75}, {4, 100}, {5, 120}}));
}

TEST_F(TutorialMapControllerTest, TheSceneObjectComesOneSecondAfterTheEnemiesWithThoseOfTheLastDangerousRoom) {
    Make(EXAMPLE, {2, 3});
    Step();
    // Time alone must not start the scene object; its one-second wait counts from the enemies that
    // the first entry brings out.
    Seconds(3);
    EXPECT_FALSE(Controller->IsPlaced()) << "no enemy is out before the first entry";
    Enter(0);
    // 0.9 s and then 0.2 s more put the two checks on either side of the one-second mark.
    Seconds(0.9f);
    EXPECT_EQ(Controller->TutorialControl(), nullptr);
    Seconds(0.2f);
    ASSERT_NE(Controller->TutorialControl(), nullptr);
    TutorialControl& control = *Controller->TutorialControl();
    // The second dangerous room (three enemies) was placed last.
    ASSERT_EQ(control.Enemies().size(), 3u);
    const auto& points = control.StartEnemiesPoints();
    for (std::size_t i = 0; i < 3; ++i) {
        Enemy& enemy = *control.Enemies()[i];
        EXPECT_FLOAT_EQ(enemy.Owner().GetTransform().Position().x, points[i]->Position().x);
        EXPECT_FLOAT_EQ(enemy.Owner().GetTransform().Position().z, points[i]->Position().z);
        // Exactly 0 shows that the enemy was told to stand still; a mover that was never addressed
        // would still read -1.
        EXPECT_EQ(SpeedOf(enemy), 0.0f);
    }
    // EXAMPLE has Safe rooms at index 2 and 4; the nearer one is expected.
    EXPECT_EQ(Controller->FirstSafeRoom(), dynamic_cast<GamePlay::Map::Rooms::Variables::SafeRoom*>(&Room(2)));
    EXPECT_EQ(&control.Owner().GetTransform().Parent()->Owner(), &Anchor);
}

TEST_F(TutorialMapControllerTest, ProgressStaysNoughtBehindTheStartAndNeverDecreases) {
    // The character begins behind the start, where an update pushes nothing, not even a 0.
    StubCharacter& character = MakeCharacter({-5, 0, 0});
    Make(EXAMPLE, {}, &character.Owner().GetTransform());
    Controller->UpdateProgress();
    character.Owner().GetTransform().SetPosition({60, 0, 0});
    Controller->UpdateProgress();
    character.Owner().GetTransform().SetPosition({30, 0, 0});
    Controller->UpdateProgress();
    // The End room is 120 away, so x = 60 pushes 60 / 120 = 0.5. Going back to 30 would be 0.25,
    // which is lower and is therefore not pushed.
    EXPECT_EQ(Pushed, (std::vector<float>{0.5f}));
}

TEST_F(TutorialMapControllerTest, DisposedWithItsSceneItsRoutineEndsAndItsRoomsAreLetGo) {
    Make(EXAMPLE, {2, 3});
    Step();
    Enter(0);
    int streamed = 0;
    // Subscribed after the entry above, so only changes from here on are counted.
    Controller->OnChangeRoomsActivity.Subscribe([&](BaseRoom&) { ++streamed; });
    Controller->Dispose();
    // Twice the one-second wait, long enough for the scene object to have appeared if the routine
    // were still running.
    Seconds(2);
    EXPECT_FALSE(Controller->IsPlaced());
    // The room is still live and its event is raised by hand; no count means that the disposed
    // controller no longer passes it on.
    Room(1).OnHaveCharacter.Invoke(Room(1));
    EXPECT_EQ(streamed, 0);
}

// A trigger zone reports the character's first entry only, until it is reset; other bodies never.
TEST_F(TutorialMapControllerTest, AZoneReportsTheCharacterOnceUntilItIsReset) {
    Engine::GameObject& zoneObject = Engine::GameObject::Create("Zone");
    zoneObject.SetLayer(Engine::Physics::NameToLayer(Content::RoomContent::ROOM_VOLUME_LAYER));
    auto& box = zoneObject.AddComponent<Engine::BoxCollider>();
    // The zone is 1 wide along x and centred on 0, so every walk between -3 and 3 goes right
    // through it.
    box.Size = {1, 4, 16};
    box.IsTrigger = true;
    auto& zone = zoneObject.AddComponent<TriggerNotificator>();
    int reports = 0;
    zone.OnCharacterTriggered.Subscribe([&] { ++reports; });

    Engine::GameObject& stranger = Engine::GameObject::Create("Stranger");
    stranger.SetLayer(Engine::Physics::NameToLayer("Default"));
    stranger.GetTransform().SetPosition({-3, 0.5f, 0});
    stranger.AddComponent<Engine::Rigidbody>();
    stranger.AddComponent<Engine::SphereCollider>().Radius = 0.5f;
    StubCharacter& character = MakeCharacter({-3, 0.5f, 0});
    // One step with both bodies outside the zone, so the stranger's move to its centre is a real
    // entry and not a starting overlap.
    Step();
    stranger.GetTransform().SetPosition({0, 0.5f, 0});
    Step(2);
    EXPECT_EQ(reports, 0);

    // Three crossings in a row give one report, because the zone stays triggered after the first.
    WalkTo(character, {3, 0.5f, 0});
    WalkTo(character, {-3, 0.5f, 0});
    WalkTo(character, {3, 0.5f, 0});
    EXPECT_EQ(reports, 1);
    // The character stands outside at x = 3 when the zone is reset, so the second report comes
    // from the next crossing and not from the reset.
    zone.ResetTrigger();
    WalkTo(character, {-3, 0.5f, 0});
    EXPECT_EQ(reports, 2);
}

// Only the enemies of the hand-out it was given are its own: a room reused farther on refills
// its live list, and an enemy back in its pool may be out in another room.
TEST_F(TutorialMapControllerTest, TheSceneObjectMovesOnlyTheEnemiesOfItsOwnHandOut) {
    Engine::GameObject& object = Engine::Instantiate(Content::FirstRunContent::TutorialControlTemplate(), &Anchor.GetTransform());
    TutorialControl& control = *object.GetComponent<TutorialControl>();
    std::vector<Enemy*> live;
    for (int i = 0; i < 3; ++i) {
        live.push_back(Enemies.Spawn(GamePlay::Entities::Enemies::Spawn::EnemySpawnData("Just", {0, 0, 0}, &Just)));
    }
    // From here on the control must keep to these three enemies, whatever happens to the list it
    // was given.
    control.Initialize(Runner, live);
    // The list it was handed grows later; one of its enemies goes back and comes out elsewhere.
    live.push_back(Enemies.Spawn(GamePlay::Entities::Enemies::Spawn::EnemySpawnData("Just", {90, 0, 3}, &Just)));
    Enemy& reused = *live[1];
    reused.Owner().GetComponent<Services::ObjectPool::PoolDestroyable>()->DestroyObject();
    Enemy& elsewhere = *Enemies.Spawn(GamePlay::Entities::Enemies::Spawn::EnemySpawnData("Just", {200, 0, 0}, &Just));
    // The rest of the test depends on the pool handing out the very same enemy again, so this is
    // asserted before going on.
    ASSERT_EQ(&elsewhere, &reused);
    elsewhere.Owner().GetTransform().SetPosition({200, 0, 0});
    // 7 is a mark of this test: if the control touched the reused enemy, its speed would no longer
    // be 7.
    elsewhere.Owner().GetComponent<StubMove>()->Speed = 7;

    control.ActivateEnemies();
    EXPECT_EQ(SpeedOf(*live[0]), TutorialControl::ENEMY_ACTIVE_SPEED);
    EXPECT_EQ(SpeedOf(*live[2]), TutorialControl::ENEMY_ACTIVE_SPEED);
    EXPECT_EQ(SpeedOf(elsewhere), 7.0f);
    // The fourth enemy was added to the list after the control was initialized, so it must not be
    // set moving.
    EXPECT_NE(SpeedOf(*live[3]), TutorialControl::ENEMY_ACTIVE_SPEED);
    control.Reinitialize();
    EXPECT_EQ(SpeedOf(*live[0]), 0.0f);
    EXPECT_FLOAT_EQ(elsewhere.Owner().GetTransform().Position().x, 200.0f);
    EXPECT_FLOAT_EQ(live[3]->Owner().GetTransform().Position().x, 90.0f);
    // The third enemy returns to the third point although the second enemy is gone: each keeps the
    // point of its place in the original hand-out.
    EXPECT_FLOAT_EQ(live[2]->Owner().GetTransform().Position().x, control.StartEnemiesPoints()[2]->Position().x);
    EXPECT_EQ(control.Enemies(), (std::vector<Enemy*>{live[0], live[2]}));
}

TEST_F(TutorialMapControllerTest, ReinitializingReArmsEveryZone) {
    Engine::GameObject& object = Engine::Instantiate(Content::FirstRunContent::TutorialControlTemplate(), &Anchor.GetTransform());
    TutorialControl& control = *object.GetComponent<TutorialControl>();
    ASSERT_EQ(control.TriggerNotificators().size(), 5u);
    // An empty hand-out is enough here, as only the zones are tested.
    control.Initialize(Runner, {});
    StubCharacter& character = MakeCharacter({0, 0.5f, 0});
    Step();
    // Zone by zone, past the wall and over the traps as the spells would take it.
    for (float x : Content::FirstRunContent::ZONE_X) {
        // Stopping beyond x = 60 leaves the fifth zone unvisited, so the checks below see both
        // triggered and untouched zones.
        if (x > 60) break;
        Put(character, {x, 0.5f, 0});
    }
    // The first four pointers are copied into a temporary list, which is safe to walk because the
    // assertion above made sure there are five.
    for (TriggerNotificator* zone : std::vector(control.TriggerNotificators().begin(), control.TriggerNotificators().begin() + 4)) {
        EXPECT_TRUE(zone->IsTriggered());
    }
    EXPECT_FALSE(control.TriggerNotificators()[4]->IsTriggered());
    // All five must be ready afterwards, the four that had triggered and the one that never did.
    control.Reinitialize();
    for (TriggerNotificator* zone : control.TriggerNotificators()) EXPECT_FALSE(zone->IsTriggered());
}

} // namespace
