/*
 * Streams a corridor of rooms along +x and measures how far the character has come. Initialize
 * places the first and the last room; after that, a room's OnHaveCharacter event drives
 * RegenerateMap, which turns the room's distance into a list index, releases rooms behind and
 * fills in those ahead. The list of (index, room) pairs is the shared record: SpawnRoom adds to
 * it, Forget removes from it, and the streaming steps consult it to avoid placing a room twice.
 * UpdateProgress depends on the end point that SpawnRoom stores for an End room, so Initialize has
 * to come first.
 */
#include "GamePlay/GameModes/Levels/LevelMapController.h"

#include "GamePlay/GameModes/Levels/LevelConfig.h"
#include "GamePlay/ISpawner.h"
#include "GamePlay/Map/Rooms/Base/BaseRoom.h"
#include "GamePlay/Map/Rooms/Data/RoomSpawnData.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "Services/ObjectPool/PoolDestroyable.h"

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <stdexcept>

namespace GamePlay::GameModes::Levels {

using Map::Rooms::RoomType;
using Map::Rooms::Base::BaseRoom;

// Only a reference to the config's room list is kept, so the config has to outlive the controller.
LevelMapController::LevelMapController(ISpawner<BaseRoom>& spawner, const LevelConfig& levelConfig,
                                       Map::RoomDressing dressing,
                                       LevelProgressView battleScreen, Engine::Transform& startSpawnPoint,
                                       std::vector<const BaseRoom*> rooms, Engine::Transform* characterTransform,
                                       int dangerousRoomOffset, int environmentViewDistance)
    : LevelMapController(spawner, levelConfig.RoomsData, dressing, std::move(battleScreen), startSpawnPoint,
                         std::move(rooms), characterTransform, dangerousRoomOffset, environmentViewDistance) {}

LevelMapController::LevelMapController(ISpawner<BaseRoom>& spawner,
                                       const std::vector<Map::Rooms::Data::RoomData>& roomsData,
                                       Map::RoomDressing dressing, LevelProgressView battleScreen, Engine::Transform& startSpawnPoint,
                                       std::vector<const BaseRoom*> rooms, Engine::Transform* characterTransform,
                                       int dangerousRoomOffset, int environmentViewDistance)
    : _spawner(spawner), _roomsData(roomsData), _dressing(dressing), _battleScreen(std::move(battleScreen)),
      _startSpawnPoint(startSpawnPoint), _rooms(std::move(rooms)), _characterTransform(characterTransform),
      _dangerousRoomOffset(dangerousRoomOffset), _environmentViewDistance(static_cast<float>(environmentViewDistance)) {}

void LevelMapController::Initialize() {
    GenerateMap();
    if (_battleScreen.InitializeLevelUI) _battleScreen.InitializeLevelUI();
}

void LevelMapController::UpdateProgress() {
    if (!_characterTransform) return;
    const glm::vec3 start = _startSpawnPoint.Position();
    const glm::vec3 character = _characterTransform->Position();
    const float way = glm::distance(start, _endPoint);
    // A corridor that ends where it starts has no way to make.
    if (way <= 0) return;
    // Distance has no sign, so a character behind the start is counted as 0 here. With a way of
    // 50, standing 20 ahead gives 0.4; walking back to 10 gives 0.2, which the record check below
    // drops.
    const float made = character.x < start.x ? 0.0f : glm::distance(start, character);
    const float progress = std::clamp(made / way, 0.0f, 1.0f);
    if (progress <= _maxProgress) return;
    _maxProgress = progress;
    if (_battleScreen.UpdateLevelProgress) _battleScreen.UpdateLevelProgress(progress);
}

// The handlers capture this controller, so they have to come off before it is destroyed while
// rooms live on. Rooms without an entry in the handler map are skipped.
void LevelMapController::Dispose() {
    for (BaseRoom* room : _spawner.AllObject()) {
        auto handler = _handlers.find(room);
        if (handler == _handlers.end()) continue;
        room->OnHaveCharacter.Unsubscribe(handler->second);
        _handlers.erase(handler);
    }
}

void LevelMapController::ChangeRoomsActivity(BaseRoom& roomWithCharacter) {
    RegenerateMap(roomWithCharacter);
    OnChangeRoomsActivity.Invoke(roomWithCharacter);
}

int LevelMapController::Count() const { return static_cast<int>(_roomsData.size()); }

RoomType LevelMapController::TypeAt(int index) const {
    return _roomsData.at(static_cast<std::size_t>(index)).RoomType;
}

// Takes the first non-null template of the type, so a second template of the same type has no
// effect on the layout.
float LevelMapController::LengthOf(RoomType type) const {
    for (const BaseRoom* room : _rooms) {
        if (room && room->RoomType() == type) return room->GetLengthX(0);
    }
    throw std::out_of_range("No room template of type " + Map::Rooms::RoomTypeName(type));
}

float LevelMapController::Edge(int index) const {
    float edge = Width(0) / 2;
    for (int j = 1; j <= index; ++j) edge += Width(j);
    return edge;
}

void LevelMapController::GenerateMap() {
    _roomHandler.clear();
    if (Count() == 0) return;
    const glm::vec3 start = _startSpawnPoint.Position();
    BaseRoom* first = SpawnRoom(0, start);
    // With widths 10, 20, 20 and 10 the total is 60 and the end room's centre lies 60 - 10 = 50
    // ahead, which equals the far edge of room 2 (5 + 20 + 20 = 45) plus half the last width.
    float total = 0;
    for (int j = 0; j < Count(); ++j) total += Width(j);
    // Where the end room lies when the first and the last room are as long as each other.
    SpawnRoom(Count() - 1, {start.x + total - first->GetLengthX(0), start.y, start.z});
}

BaseRoom* LevelMapController::SpawnRoom(int index, const glm::vec3& spawnPosition) {
    const Map::Rooms::Data::RoomData& roomData = _roomsData.at(static_cast<std::size_t>(index));
    Map::Rooms::Data::RoomSpawnData request(Map::Rooms::RoomTypeName(roomData.RoomType), spawnPosition, _dressing.Config,
                                            _dressing.EnableSharedMesh, _dressing.RandomlyRotateObjects);
    BaseRoom* room = _spawner.Spawn(request);
    // A pooled room can come back with its handler still attached; subscribing again would stream
    // the map twice for one entry.
    if (!_handlers.contains(room)) {
        _handlers[room] = room->OnHaveCharacter.Subscribe([this](BaseRoom& entered) { ChangeRoomsActivity(entered); });
    }
    // The enemies have to be handed over before the room is activated below, since activation is
    // what spawns them.
    if (roomData.RoomType == RoomType::Dangerous) {
        if (auto* dangerous = dynamic_cast<Map::Rooms::Variables::DangerousRoom*>(room)) {
            dangerous->AddEnemies(roomData.Enemies);
        }
    }
    if (roomData.RoomType == RoomType::End) _endPoint = spawnPosition;
    _roomHandler.emplace_back(index, room);
    // A reused dangerous room returns what its last use left and spawns its own.
    room->Deactivate();
    room->Activate();
    OnRoomPlaced.Invoke(*room);
    return room;
}

void LevelMapController::RegenerateMap(BaseRoom& currentRoom) {
    const float distance = glm::distance(currentRoom.GetTransform().Position(), _startSpawnPoint.Position());
    const auto [currentIndex, edge] = GetRoomIndexByDistance(distance);
    ReturnRoomsToPool(currentIndex, _dangerousRoomOffset);
    CreateNewRooms(currentIndex, GetBounderRoomIndex(currentIndex), edge);
}

// Walks the far edges until one reaches the distance. With widths 10, 20, 20 and 10 the edges are
// 5, 25, 45 and 55, so a room centred at 15 gives index 1 and edge 25. The edge is returned too
// because CreateNewRooms continues from it.
std::pair<int, float> LevelMapController::GetRoomIndexByDistance(float distance) const {
    float edge = Width(0) / 2;
    for (int j = 0; j < Count(); ++j) {
        if (j > 0) edge += Width(j);
        if (edge >= distance) return {j, edge};
    }
    return {0, edge};
}

// Adds up lengths backwards from the current room, itself included, and stops at the first room
// that is past the view distance and not dangerous. With a distance of 30 and widths of 20, room 3
// gives 20, then room 2 gives 40 and is chosen unless dangerous, in which case the walk goes on to
// room 1. The result is -1 near the start, and then nothing is locked or released.
int LevelMapController::FindSafeRoomIndex(int currentIndex) const {
    float sum = 0;
    for (int j = currentIndex; j >= 0; --j) {
        sum += Reach(j);
        if (sum > _environmentViewDistance && TypeAt(j) != RoomType::Dangerous) return j;
    }
    return -1;
}

void LevelMapController::ReturnRoomsToPool(int currentIndex, int offset) {
    const int safeIndex = FindSafeRoomIndex(currentIndex);
    if (safeIndex < 0) return;
    // The chosen room may be of another type that is not dangerous, such as the start room, and
    // only a safe room has a bounder to activate.
    if (TypeAt(safeIndex) == RoomType::Safe) {
        if (auto* safeRoom = dynamic_cast<Map::Rooms::Variables::SafeRoom*>(Recorded(safeIndex))) {
            safeRoom->ActivateBounder();
        }
    }
    // With safe index 5 and an offset of 2, release begins at room 3 and room 4 stays. It runs
    // down towards room 0, so a room with no record means the older ones went in an earlier pass.
    for (int j = safeIndex - offset; j >= 0; --j) {
        BaseRoom* room = Recorded(j);
        if (!room) break;
        if (auto* destroyable = room->Owner().GetComponent<Services::ObjectPool::PoolDestroyable>()) {
            destroyable->DestroyObject();
        }
        Forget(j);
    }
}

// The forward counterpart of FindSafeRoomIndex: a dangerous room is never chosen as the limit, so
// the stretch runs on to the next room of another type. With a distance of 30 and widths 10, 20
// (dangerous) and 20 (safe), the sums from room 0 are 5, 25 and 45, giving index 2. An end room
// within view stops the walk, as nothing follows it.
int LevelMapController::GetBounderRoomIndex(int currentIndex) const {
    float sum = 0;
    for (int j = currentIndex; j < Count(); ++j) {
        sum += Reach(j);
        const RoomType type = TypeAt(j);
        if (sum <= _environmentViewDistance && type == RoomType::End) return j;
        if (sum > _environmentViewDistance && type != RoomType::Dangerous) return j;
    }
    return currentIndex;
}

void LevelMapController::CreateNewRooms(int currentIndex, int bounderIndex, float edge) {
    const glm::vec3 start = _startSpawnPoint.Position();
    float running = edge;
    // `running` is the far edge of the last room passed. From room 1 with edge 25, the current
    // room adds nothing because the edge already includes it; a missing room 2 of width 20 is
    // centred at 25 + 10 = 35 and moves the edge to 45. Rooms already recorded, such as the end
    // room, only move the edge.
    for (int j = currentIndex; j <= bounderIndex; ++j) {
        if (!Recorded(j)) {
            const float length = Width(j);
            SpawnRoom(j, {start.x + running + length / 2, start.y, start.z});
            running += length;
        } else if (j != currentIndex) {
            running += Width(j);
        }
    }
}

BaseRoom* LevelMapController::Recorded(int index) const {
    for (const auto& [recorded, room] : _roomHandler) {
        if (recorded == index) return room;
    }
    return nullptr;
}

void LevelMapController::Forget(int index) {
    std::erase_if(_roomHandler, [index](const auto& entry) { return entry.first == index; });
}

} // namespace GamePlay::GameModes::Levels
