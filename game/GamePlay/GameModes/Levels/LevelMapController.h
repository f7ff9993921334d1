#pragma once
#include "GamePlay/Map/MapController.h"
#include "GamePlay/Map/Rooms/Data/RoomData.h"
#include "GamePlay/Map/Rooms/RoomType.h"

#include "engine/Core/Event.h"

#include <glm/vec3.hpp>

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace GamePlay::GameModes::Levels {

class LevelConfig;

// What the campaign corridor shows on the battle HUD: its level panel, set up once, and the
// share of the way made (0 to 1), pushed only when it grows. Either may be left empty.
struct LevelProgressView {
    std::function<void()> InitializeLevelUI;
    std::function<void(float)> UpdateLevelProgress;
};

// The corridor of a campaign level, built from the level's fixed room list along +x from the
// start point and streamed around the character: entering a room spawns the rooms ahead up to
// a bounder room, locks the safe room far enough behind and sends older rooms back to their
// pools. It also keeps the level's best progress of this run, which never goes down.
//
// Room j (j >= 1) is centred `e(j - 1) + w(j) / 2` ahead of the start point, where w is a room
// type's floor length (of its template) and e(j) = w(0) / 2 + w(1) + ... + w(j) the far edge of
// room j.
//
// @warning A room type of the list without a template throws std::out_of_range as soon as its
// length is needed.
class LevelMapController : public Map::MapController {
public:
    /// `dressing`: what every room it spawns is dressed with (no theme leaves a room as it is).
    /// `rooms`: one template per room type, read for their floor lengths. `environmentViewDistance`
    /// is how far (world units) rooms are built ahead and the safe room to lock lies behind;
    /// `dangerousRoomOffset` how many rooms behind that safe room stay. Without a character
    /// transform the progress stays 0.
    LevelMapController(ISpawner<Map::Rooms::Base::BaseRoom>& spawner, const LevelConfig& levelConfig,
                       Map::RoomDressing dressing, LevelProgressView battleScreen, Engine::Transform& startSpawnPoint,
                       std::vector<const Map::Rooms::Base::BaseRoom*> rooms, Engine::Transform* characterTransform,
                       int dangerousRoomOffset, int environmentViewDistance);
    /// The same over a bare room list (the first run's), which must outlive the controller.
    LevelMapController(ISpawner<Map::Rooms::Base::BaseRoom>& spawner,
                       const std::vector<Map::Rooms::Data::RoomData>& roomsData,
                       Map::RoomDressing dressing, LevelProgressView battleScreen,
                       Engine::Transform& startSpawnPoint, std::vector<const Map::Rooms::Base::BaseRoom*> rooms,
                       Engine::Transform* characterTransform, int dangerousRoomOffset, int environmentViewDistance);

    /// Spawns the start room on the start point and the end room where the layout ends, then
    /// sets up the HUD's level panel.
    void Initialize() override;
    /// Pushes the best share of the way from the start point to the end room, when it grew.
    void UpdateProgress() override;
    /// Takes its handler off every room it ever spawned.
    void Dispose() override;

    /// What every room it spawns is dressed with.
    const Map::RoomDressing& Dressing() const { return _dressing; }
    /// The best progress of this run, 0 to 1.
    float GetCurrentProgressRecord() const { return _maxProgress; }
    /// The rooms of the list that exist now, as (index in the list, room), in the order made.
    const std::vector<std::pair<int, Map::Rooms::Base::BaseRoom*>>& RoomHandler() const { return _roomHandler; }

    /// The handler of every room it spawned: streams the map for the entered room, then raises
    /// `OnChangeRoomsActivity`.
    void ChangeRoomsActivity(Map::Rooms::Base::BaseRoom& roomWithCharacter);

    /// Raised for every room it places, once the room has been switched off and on again (a
    /// dangerous room has spawned its enemies by then).
    Engine::Event<Map::Rooms::Base::BaseRoom&> OnRoomPlaced;

private:
    int Count() const;
    Map::Rooms::RoomType TypeAt(int index) const;
    // The floor length of a room type's template.
    float LengthOf(Map::Rooms::RoomType type) const;
    float Width(int index) const { return LengthOf(TypeAt(index)); }
    // The far edge of room `index`, measured from the start point.
    float Edge(int index) const;
    // What room `index` adds to a walk along the list: half the first room, the others whole.
    float Reach(int index) const { return index == 0 ? Width(0) / 2 : Width(index); }

    void GenerateMap();
    Map::Rooms::Base::BaseRoom* SpawnRoom(int index, const glm::vec3& spawnPosition);
    void RegenerateMap(Map::Rooms::Base::BaseRoom& currentRoom);
    std::pair<int, float> GetRoomIndexByDistance(float distance) const;
    void ReturnRoomsToPool(int currentIndex, int offset);
    int FindSafeRoomIndex(int currentIndex) const;
    int GetBounderRoomIndex(int currentIndex) const;
    void CreateNewRooms(int currentIndex, int bounderIndex, float edge);
    Map::Rooms::Base::BaseRoom* Recorded(int index) const;
    void Forget(int index);

    ISpawner<Map::Rooms::Base::BaseRoom>& _spawner;
    const std::vector<Map::Rooms::Data::RoomData>& _roomsData;
    Map::RoomDressing _dressing;
    LevelProgressView _battleScreen;
    Engine::Transform& _startSpawnPoint;
    std::vector<const Map::Rooms::Base::BaseRoom*> _rooms;
    Engine::Transform* _characterTransform;
    int _dangerousRoomOffset;
    float _environmentViewDistance;
    std::vector<std::pair<int, Map::Rooms::Base::BaseRoom*>> _roomHandler;
    glm::vec3 _endPoint{0.0f};
    float _maxProgress = 0;
    // One handler per room instance, also when the pool hands the same room out again.
    std::unordered_map<Map::Rooms::Base::BaseRoom*, Engine::EventHandle> _handlers;
};

} // namespace GamePlay::GameModes::Levels
