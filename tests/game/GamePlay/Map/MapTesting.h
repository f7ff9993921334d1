#pragma once
// What the map's tests share: a stand-in for the battle's character, a stopwatch recorder and
// room requests.
#include "Content/ContentFiles.h"
#include "Content/RoomContent.h"
#include "Content/ThemeContent.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Spawn/EnemySpawnData.h"
#include "GamePlay/ISpawner.h"
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"
#include "GamePlay/Map/Rooms/Data/RoomSpawnData.h"
#include "GamePlay/Map/Rooms/IRoomCharacter.h"
#include "Services/ObjectPool/PoolDestroyable.h"
#include "Services/Timer/ITimerService.h"

#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Scene/GameObject.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace MapTesting {

using GamePlay::Map::Rooms::RoomType;
using GamePlay::Map::Rooms::Base::BaseRoom;

// The character as rooms see it: a body with a collider and the safe-zone switch.
struct StubCharacter : Engine::Component, GamePlay::Map::Rooms::IRoomCharacter {
    bool InSafeZone = false;
    // Each call toggles InSafeZone, so two calls leave it as it was; only this count tells them
    // from no call at all.
    int Flips = 0;
    void IsSafeZone() override {
        InSafeZone = !InSafeZone;
        ++Flips;
    }
};

inline StubCharacter& MakeCharacter(const glm::vec3& position, Engine::Transform* parent = nullptr) {
    Engine::GameObject& body = Engine::GameObject::Create("Character", parent);
    body.SetLayer(Engine::Physics::NameToLayer("Default"));
    // A local position: under a parent it is measured from that parent, not from the world's
    // origin.
    body.GetTransform().LocalPosition = position;
    body.AddComponent<Engine::Rigidbody>();
    body.AddComponent<Engine::SphereCollider>().Radius = 0.5f;
    return body.AddComponent<StubCharacter>();
}

// Writes down the stopwatch calls, as "<call> <id>".
class RecordingTimer : public Services::Timer::ITimerService {
public:
    std::vector<std::string> Calls;

    const TimersTable& Timers() const override { return _timers; }
    Engine::Event<>& OnDailyEvent() override { return _daily; }
    void StartStopwatch(const std::string& id) override { Calls.push_back("Start " + id); }
    void PauseStopwatch(const std::string& id) override { Calls.push_back("Pause " + id); }
    void ResumeStopwatch(const std::string& id) override { Calls.push_back("Resume " + id); }
    // The result is 0 whatever was started before, so this recorder can check the order of calls
    // but not elapsed time.
    float StopStopwatch(const std::string& id) override {
        Calls.push_back("Stop " + id);
        return 0;
    }
    void ResetStopwatch(const std::string& id) override { Calls.push_back("Reset " + id); }
    float CalculateElapsedTime(const std::string&) override { return 0; }
    // The callback is dropped and never runs, so whatever waits for a timer stays waiting here.
    void StartTimer(float, std::function<void()>) override {}
    Services::Timer::TimeSpan TimeUntilNextDailyEvent() const override { return {}; }

private:
    TimersTable _timers;
    Engine::Event<> _daily;
};

// Writes down what dangerous rooms ask for, and hands out nothing.
struct RecordingEnemySpawner : GamePlay::ISpawner<GamePlay::Entities::Enemies::Enemy> {
    struct Request {
        std::string Key;
        glm::vec3 Position;
        // Only the address is kept, so the config must outlive the recorded request if a test
        // looks into it.
        const GamePlay::Entities::Enemies::Configs::BaseEnemyConfig* Config;
    };
    std::vector<Request> Requests;
    const std::vector<GamePlay::Entities::Enemies::Enemy*>& AllObject() const override { return _none; }
    GamePlay::Entities::Enemies::Enemy* Spawn(const GamePlay::Entities::BaseSpawnData& data) override {
        // Casting to a reference makes a request of another kind throw std::bad_cast before
        // anything is recorded.
        const auto& request = dynamic_cast<const GamePlay::Entities::Enemies::Spawn::EnemySpawnData&>(data);
        Requests.push_back({request.Key(), request.Position(), request.Config()});
        return nullptr;
    }

private:
    std::vector<GamePlay::Entities::Enemies::Enemy*> _none;
};

// The default theme as it ships, dressed from its data file.
inline const GamePlay::Map::Environment::Data::EnvironmentConfig& BaseLook() {
    // The theme is dressed on the first call only, and its address stays valid until the program
    // ends. Request relies on that when it passes the address on.
    static const GamePlay::Map::Environment::Data::EnvironmentConfig config = [] {
        GamePlay::Map::Environment::Data::EnvironmentConfig made;
        made.Type = GamePlay::Map::Environment::Data::EnvironmentType::Forest;
        Content::ThemeContent::Dress(made);
        return made;
    }();
    return config;
}

// The default theme's force field as its data file writes it ("Open" or "Locked"): colour and
// alpha, read apart from the theme's reader.
inline glm::vec4 BaseFieldColour(const char* state) {
    const Engine::Json json = Content::ContentFiles::ReadJson(Content::ContentFiles::Path(
        Content::ThemeContent::FileOf(GamePlay::Map::Environment::Data::EnvironmentType::Forest).string()));
    const Engine::Json& look = json.at("SafeRoomDoor").at(state);
    const Engine::Json& rgb = look.at("Colour");
    return {rgb[0].get<float>(), rgb[1].get<float>(), rgb[2].get<float>(), look.at("Alpha").get<float>()};
}

// The type's name doubles as the pool key: MapWorld sets up its pools under the same RoomTypeName,
// so the request finds the pool of its type.
inline GamePlay::Map::Rooms::Data::RoomSpawnData Request(RoomType type, const glm::vec3& position) {
    return {GamePlay::Map::Rooms::RoomTypeName(type), position, &BaseLook(), false, false};
}

inline void ReturnToPool(BaseRoom& room) {
    // The component is used without a check, so the room must carry a PoolDestroyable, as those
    // from the pools do.
    room.Owner().GetComponent<Services::ObjectPool::PoolDestroyable>()->DestroyObject();
}

} // namespace MapTesting
