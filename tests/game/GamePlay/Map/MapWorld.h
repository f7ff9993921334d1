#pragma once
// A battle scene's map without the rest of the battle: physics running, the scene container with
// the respawn point, a stopwatch recorder and the room pools of the real room templates.
#include "MapTesting.h"

#include "Content/PhysicsContent.h"
#include "Content/RoomContent.h"
#include "GamePlay/GameModes/CheckPoints.h"
#include "Installers/Scenes/FactoriesInstaller.h"
#include "Installers/Scenes/PointsInstaller.h"
#include "Services/ObjectPool/MonoObjectPool.h"

#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace MapTesting {

class MapWorld : public ::testing::Test {
protected:
    static constexpr RoomType ALL_TYPES[] = {RoomType::Safe, RoomType::Dangerous, RoomType::Start, RoomType::End};

    MapWorld() {
        Content::PhysicsContent::Install();  // the rooms' walls and bounders use the game's layer names
        App.AddSystem(World);
        Scope.Bind<RecordingTimer>().As<Services::Timer::ITimerService>().FromInstance(Timer);
        Installers::Scenes::PointsInstaller().InstallBindings(Scope);
        Installers::Scenes::FactoriesInstaller::Pools pools;
        for (RoomType type : ALL_TYPES) {
            pools.push_back(&PoolHolder.AddComponent<Services::ObjectPool::MonoObjectPool>(
                GamePlay::Map::Rooms::RoomTypeName(type), Content::RoomContent::RoomTemplate(type), true, 0,
                &RoomHolder.GetTransform()));
        }
        Installers::Scenes::FactoriesInstaller(std::move(pools)).InstallBindings(Scope);
        Scope.ResolveEager();
    }
    ~MapWorld() override { Engine::Physics::Install({}); }

    Engine::Application App;
    Engine::PhysicsWorld World;
    Engine::Container Scope;
    RecordingTimer Timer;
    Engine::GameObject& RoomHolder = Engine::GameObject::Create("Rooms");
    Engine::GameObject& PoolHolder = Engine::GameObject::Create("RoomPools");

    GamePlay::ISpawner<BaseRoom>& Spawner() { return Scope.Resolve<GamePlay::ISpawner<BaseRoom>>(); }
    GamePlay::GameModes::CheckPoints& Points() { return Scope.Resolve<GamePlay::GameModes::CheckPoints>(); }

    // A room handed out and switched on, as a map controller does it.
    template <typename T = BaseRoom>
    T& Spawn(RoomType type, const glm::vec3& centre) {
        BaseRoom* room = Spawner().Spawn(Request(type, centre));
        EXPECT_NE(room, nullptr);
        room->Deactivate();
        room->Activate();
        return dynamic_cast<T&>(*room);
    }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) App.Tick(Engine::Time::FIXED_DELTA_TIME);
    }

    // Puts the body there and lets one physics step see it.
    void Put(StubCharacter& character, const glm::vec3& position) {
        character.Owner().GetTransform().SetPosition(position);
        Step();
    }

    // Walks the body in strides, one physics step per stride, as a steady walk would.
    void WalkTo(StubCharacter& character, const glm::vec3& target, float stride = 0.5f) {
        Engine::Transform& body = character.Owner().GetTransform();
        while (glm::distance(body.Position(), target) > stride) {
            body.SetPosition(body.Position() + glm::normalize(target - body.Position()) * stride);
            Step();
        }
        Put(character, target);
    }
};

} // namespace MapTesting
