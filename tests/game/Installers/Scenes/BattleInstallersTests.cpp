/*
 * Runs the points and factories installers on small hand-built containers and checks what a battle
 * scene can resolve afterwards. The fixture supplies an application and two parent objects,
 * `Entry` builds room pools on them, and `FactoriesInstaller` turns those pools into a provider
 * that gives a factory by key. The probe rooms and enemies note whether the container reached
 * them, which shows that pooled objects are injected. A container that makes probe rooms must have
 * `Dependency` bound first, since the rooms resolve it while being injected.
 */
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawner.h"
#include "GamePlay/GameModes/CheckPoints.h"
#include "GamePlay/ISpawner.h"
#include "GamePlay/Map/RoomSpawner.h"
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"
#include "Installers/BaseDiInstantiateFactory.h"
#include "Installers/Scenes/FactoriesInstaller.h"
#include "Installers/Scenes/PointsInstaller.h"
#include "Services/ObjectPool/MonoObjectPool.h"

#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Engine;
using GamePlay::GameModes::CheckPoints;
using GamePlay::Map::Rooms::Base::BaseRoom;
using Installers::Scenes::FactoriesInstaller;
using Installers::Scenes::PointsInstaller;
using Services::ObjectPool::MonoObjectPool;

namespace {

// Carries no data; it exists so that a probe room has something to resolve from the container it
// is given.
struct Dependency {};

// A room that only tells whether the container reached it before it woke up.
struct ProbeRoom : BaseRoom {
    ProbeRoom() : BaseRoom(Layout{}) {}
    bool Injected = false, InjectedBeforeAwake = false;
    void Inject(Container& container) override {
        container.Resolve<Dependency>();
        Injected = true;
    }
    // Copies the flag at the moment of waking, so an injection that came later would leave
    // `InjectedBeforeAwake` false even though `Injected` ends up true.
    void Awake() override { InjectedBeforeAwake = Injected; }
};

Template ProbeRoomTemplate(std::string name) {
    return Template{std::move(name), [](GameObject& root) { root.AddComponent<ProbeRoom>(); }};
}

class BattleInstallersTest : public ::testing::Test {
protected:
    Application App;
    GameObject& Holder = GameObject::Create("Rooms");
    GameObject& Pools = GameObject::Create("RoomPools");

    // Makes one pool component on the shared `Pools` object. The key also names the template, so
    // "Safe" gives rooms from "SafeRoom", and the rooms are placed under `Holder`, where the tests
    // count them.
    MonoObjectPool& Entry(const std::string& key, int startCount) {
        return Pools.AddComponent<MonoObjectPool>(key, ProbeRoomTemplate(key + "Room"), true, startCount,
                                                  &Holder.GetTransform());
    }
};

TEST_F(BattleInstallersTest, EachBattleSceneGetsItsOwnRespawnPointAtTheOrigin) {
    Container project;
    Container first(&project), second(&project);
    PointsInstaller().InstallBindings(first);
    PointsInstaller().InstallBindings(second);
    first.ResolveEager();
    second.ResolveEager();
    // Only the first scene's point is moved. The second still reading zero shows that the two
    // scenes don't share one object, and the project container has no such binding at all.
    first.Resolve<CheckPoints>().Point = {5, 0, 0};
    EXPECT_EQ(&first.Resolve<CheckPoints>(), &first.Resolve<CheckPoints>());
    EXPECT_EQ(second.Resolve<CheckPoints>().Point, glm::vec3(0));
    EXPECT_FALSE(project.HasBinding<CheckPoints>());
}

TEST_F(BattleInstallersTest, TheRoomProviderFillsEveryPoolAtOnceThroughTheSceneContainerAndServesEveryKey) {
    Container scene;
    scene.Bind<Dependency>();
    FactoriesInstaller::Pools pools{&Entry("Safe", 2), &Entry("Dangerous", 0), &Entry("End", 1)};
    FactoriesInstaller(pools).InstallBindings(scene);
    scene.ResolveEager();

    auto& provider = scene.Resolve<Services::Factory::IFactoryProvider<BaseRoom>>();
    // The start counts are 2, 0 and 1, so three rooms must exist before any factory is asked to
    // create one.
    EXPECT_EQ(Holder.GetTransform().ChildCount(), 3) << "filled when the provider was made";
    for (Transform* made : Holder.GetTransform().Children()) {
        EXPECT_TRUE(made->Owner().GetComponent<ProbeRoom>()->Injected);
    }
    // No room was made in advance for this key, so `Create` has to make one on demand, and that
    // room too must be injected before it wakes.
    auto* dangerous = dynamic_cast<ProbeRoom*>(provider.Provide("Dangerous").Create());
    ASSERT_NE(dangerous, nullptr) << "a pool that starts empty still has its factory";
    EXPECT_TRUE(dangerous->InjectedBeforeAwake);
    // No pool was given under "Start", and an unknown key throws rather than giving an empty
    // factory.
    EXPECT_THROW(provider.Provide("Start"), std::out_of_range);

    EXPECT_NE(scene.TryResolve<GamePlay::ISpawner<BaseRoom>>(), nullptr);
    EXPECT_EQ(scene.TryResolve<GamePlay::Map::RoomSpawner>(), nullptr) << "bound under its interface only";
}

// An enemy that only tells whether it was made through the container.
struct ProbeEnemy : GamePlay::Entities::Enemies::Enemy {
    bool Injected = false;
    void Inject(Container&) override { Injected = true; }
};

TEST_F(BattleInstallersTest, EnemyPoolsAreFilledWhileTheSceneIsInstalledAndTheirSpawnerIsBoundBesideTheRooms) {
    Container scene;
    scene.Bind<Dependency>();
    GameObject& enemies = GameObject::Create("Enemies");
    GameObject& enemyPools = GameObject::Create("EnemyPools");
    // The enemies get their own parent, so the count of 3 below isn't mixed with the one room that
    // the "Safe" pool puts under `Holder`.
    auto& just = enemyPools.AddComponent<MonoObjectPool>(
        "Just", Template{"Enemy", [](GameObject& root) { root.AddComponent<ProbeEnemy>(); }}, true, 3,
        &enemies.GetTransform());
    FactoriesInstaller({&just}, {&Entry("Safe", 1)}).InstallBindings(scene);
    scene.ResolveEager();

    EXPECT_EQ(enemies.GetTransform().ChildCount(), 3) << "filled while the scene was installed";
    for (Transform* made : enemies.GetTransform().Children()) {
        EXPECT_TRUE(made->Owner().GetComponent<ProbeEnemy>()->Injected);
        // Enemies made in advance wait switched off until they are taken from the pool.
        EXPECT_FALSE(made->Owner().ActiveSelf());
    }
    EXPECT_NE(scene.TryResolve<GamePlay::ISpawner<GamePlay::Entities::Enemies::Enemy>>(), nullptr);
    EXPECT_EQ(scene.TryResolve<GamePlay::Entities::Enemies::Spawn::EnemySpawner>(), nullptr)
        << "bound under its interface only";
    EXPECT_NE(scene.TryResolve<GamePlay::ISpawner<BaseRoom>>(), nullptr);
}

TEST_F(BattleInstallersTest, TwoPoolsUnderOneKeyStopTheInstallation) {
    Container scene;
    scene.Bind<Dependency>();
    // Installing returns normally even with the repeated key; the exception comes when the
    // provider is first resolved, which is why only that call is expected to throw.
    FactoriesInstaller({&Entry("Safe", 0), &Entry("Safe", 0)}).InstallBindings(scene);
    EXPECT_THROW(scene.Resolve<Services::Factory::IFactoryProvider<BaseRoom>>(), std::invalid_argument);
}

// The one thing a subclass adds: which template.
struct ProbeRoomFactory : Installers::BaseDiInstantiateFactory<ProbeRoom> {
    using BaseDiInstantiateFactory::BaseDiInstantiateFactory;
    // Hands out a reference to the factory's own field, so the template lives as long as the
    // factory does.
    const Template& Origin() const override { return _origin; }
    Template _origin = ProbeRoomTemplate("Probe");
};

TEST_F(BattleInstallersTest, AnInstantiatingFactoryMakesItsTemplateThroughTheContainerEveryTime) {
    Container scene;
    scene.Bind<Dependency>();
    ProbeRoomFactory factory(scene);
    ProbeRoom* first = factory.Create();
    ProbeRoom* second = factory.Create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Unlike a pool, this factory keeps nothing for reuse: two calls give two separate rooms, each
    // built from the template.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->InjectedBeforeAwake);
    EXPECT_EQ(first->Owner().Name, "Probe");
}

} // namespace
