#pragma once
// What the map's tests share: a stand-in for the battle's character, a stopwatch recorder and a
// small corridor controller that streams rooms by the 60-unit rule of the campaign map.
#include "Content/RoomContent.h"
#include "GamePlay/ISpawner.h"
#include "GamePlay/Map/MapController.h"
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"
#include "GamePlay/Map/Rooms/Data/RoomSpawnData.h"
#include "GamePlay/Map/Rooms/IRoomCharacter.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "Services/ObjectPool/PoolDestroyable.h"
#include "Services/Timer/ITimerService.h"

#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Scene/GameObject.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace MapTesting {

using GamePlay::Map::Rooms::RoomType;
using GamePlay::Map::Rooms::Base::BaseRoom;

// The character as rooms see it: a body with a collider and the safe-zone switch.
struct StubCharacter : Engine::Component, GamePlay::Map::Rooms::IRoomCharacter {
    bool InSafeZone = false;
    int Flips = 0;
    void IsSafeZone() override {
        InSafeZone = !InSafeZone;
        ++Flips;
    }
};

inline StubCharacter& MakeCharacter(const glm::vec3& position, Engine::Transform* parent = nullptr) {
    Engine::GameObject& body = Engine::GameObject::Create("Character", parent);
    body.SetLayer(Engine::Physics::NameToLayer("Default"));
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
    float StopStopwatch(const std::string& id) override {
        Calls.push_back("Stop " + id);
        return 0;
    }
    void ResetStopwatch(const std::string& id) override { Calls.push_back("Reset " + id); }
    float CalculateElapsedTime(const std::string&) override { return 0; }
    void StartTimer(float, std::function<void()>) override {}
    Services::Timer::TimeSpan TimeUntilNextDailyEvent() const override { return {}; }

private:
    TimersTable _timers;
    Engine::Event<> _daily;
};

inline GamePlay::Map::Rooms::Data::RoomSpawnData Request(RoomType type, const glm::vec3& position) {
    return {GamePlay::Map::Rooms::RoomTypeName(type), position, &Content::RoomContent::BaseEnvironment(), false, false};
}

inline void ReturnToPool(BaseRoom& room) {
    room.Owner().GetComponent<Services::ObjectPool::PoolDestroyable>()->DestroyObject();
}

// A corridor over a fixed room list, streamed around the character as a campaign level is:
// entering a room spawns the rooms ahead up to the first non-dangerous room more than the view
// distance ahead (or the end room within it), locks the safe room more than the view distance
// behind and returns the rooms two and more behind that one.
class CorridorController : public GamePlay::Map::MapController {
public:
    CorridorController(const GamePlay::Map::MapControllerArguments& arguments, std::vector<RoomType> list)
        : _spawner(arguments.RoomSpawner),
          _start(arguments.StartSpawnPoint),
          _templates(arguments.Rooms),
          _offset(arguments.DangerousRoomOffset),
          _view(static_cast<float>(arguments.EnvironmentViewDistance)),
          _list(std::move(list)) {}

    int Initialized = 0;
    int ProgressTicks = 0;
    int Disposed = 0;
    // The rooms of the list that exist now, by index.
    std::map<int, BaseRoom*> Recorded;
    // The enemies of the dangerous rooms, by index in the list; the others get none. The lists
    // must outlive the controller.
    std::map<int, const GamePlay::Map::Rooms::Variables::DangerousRoom::EnemyConfigs*> EnemyLayouts;

    void Initialize() override {
        ++Initialized;
        Recorded.clear();
        glm::vec3 s = _start.Position();
        BaseRoom& first = SpawnRoom(0, s);
        float total = 0;
        for (int j = 0; j < Count(); ++j) total += Width(j);
        SpawnRoom(Count() - 1, {s.x + total - first.GetLengthX(0), s.y, s.z});
    }

    void UpdateProgress() override { ++ProgressTicks; }

    void Dispose() override {
        ++Disposed;
        for (BaseRoom* room : _spawner.AllObject()) {
            auto found = _handlers.find(room);
            if (found != _handlers.end()) room->OnHaveCharacter.Unsubscribe(found->second);
        }
        _handlers.clear();
    }

private:
    int Count() const { return static_cast<int>(_list.size()); }

    float Width(int j) const {
        for (const BaseRoom* room : _templates) {
            if (room->RoomType() == _list[static_cast<size_t>(j)]) return room->GetLengthX(0);
        }
        return 0;
    }

    // The far edge of room j, measured from the start point.
    float Edge(int j) const {
        float edge = Width(0) / 2;
        for (int i = 1; i <= j; ++i) edge += Width(i);
        return edge;
    }

    float Reach(int j) const { return j == 0 ? Width(0) / 2 : Width(j); }

    BaseRoom& SpawnRoom(int j, const glm::vec3& position) {
        BaseRoom* room = _spawner.Spawn(Request(_list[static_cast<size_t>(j)], position));
        auto previous = _handlers.find(room);
        if (previous != _handlers.end()) room->OnHaveCharacter.Unsubscribe(previous->second);
        _handlers[room] = room->OnHaveCharacter.Subscribe([this](BaseRoom& entered) { ChangeRoomsActivity(entered); });
        if (auto* dangerous = dynamic_cast<GamePlay::Map::Rooms::Variables::DangerousRoom*>(room)) {
            auto layout = EnemyLayouts.find(j);
            dangerous->AddEnemies(layout != EnemyLayouts.end() && layout->second ? *layout->second : _noEnemies);
        }
        room->Deactivate();
        room->Activate();
        Recorded[j] = room;
        return *room;
    }

    void ChangeRoomsActivity(BaseRoom& room) {
        RegenerateMap(room);
        OnChangeRoomsActivity.Invoke(room);
    }

    void RegenerateMap(BaseRoom& room) {
        float d = glm::distance(room.GetTransform().Position(), _start.Position());
        int k = 0;
        float edge = Edge(Count() - 1);
        for (int j = 0; j < Count(); ++j) {
            if (Edge(j) >= d) {
                k = j;
                edge = Edge(j);
                break;
            }
        }
        ReturnRoomsBehind(k);
        CreateNewRooms(k, BounderIndex(k), edge);
    }

    void ReturnRoomsBehind(int k) {
        int safe = -1;
        float sum = 0;
        for (int j = k; j >= 0; --j) {
            sum += Reach(j);
            if (sum > _view && _list[static_cast<size_t>(j)] != RoomType::Dangerous) {
                safe = j;
                break;
            }
        }
        if (safe < 0) return;
        if (auto found = Recorded.find(safe); found != Recorded.end()) {
            if (auto* safeRoom = dynamic_cast<GamePlay::Map::Rooms::Variables::SafeRoom*>(found->second)) {
                safeRoom->ActivateBounder();
            }
        }
        for (int j = safe - _offset; j >= 0; --j) {
            auto found = Recorded.find(j);
            if (found == Recorded.end()) break;
            ReturnToPool(*found->second);
            Recorded.erase(found);
        }
    }

    int BounderIndex(int k) const {
        float sum = 0;
        for (int j = k; j < Count(); ++j) {
            sum += Reach(j);
            RoomType type = _list[static_cast<size_t>(j)];
            if (sum <= _view && type == RoomType::End) return j;
            if (sum > _view && type != RoomType::Dangerous) return j;
        }
        return k;
    }

    void CreateNewRooms(int k, int bounder, float edge) {
        glm::vec3 s = _start.Position();
        float t = edge;
        for (int j = k; j <= bounder; ++j) {
            if (Recorded.count(j) == 0) {
                float length = Width(j);
                SpawnRoom(j, {s.x + t + length / 2, s.y, s.z});
                t += length;
            } else if (j != k) {
                t += Width(j);
            }
        }
    }

    GamePlay::ISpawner<BaseRoom>& _spawner;
    Engine::Transform& _start;
    const std::vector<const BaseRoom*>& _templates;
    int _offset;
    float _view;
    std::vector<RoomType> _list;
    std::map<BaseRoom*, Engine::EventHandle> _handlers;
    const GamePlay::Map::Rooms::Variables::DangerousRoom::EnemyConfigs _noEnemies;
};

} // namespace MapTesting
