#include "GamePlay/Map/Environment/RoomDecorator.h"

#include "GamePlay/Map/Environment/Data/EnvironmentConfig.h"

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Template.h"

namespace GamePlay::Map::Environment {

namespace {
// One instance per anchor; the first is the one the room talks to.
Engine::GameObject* PlaceDoors(const Engine::Template& door, const std::vector<Engine::Transform*>& anchors) {
    Engine::GameObject* first = nullptr;
    if (!door) return nullptr;
    for (Engine::Transform* anchor : anchors) {
        Engine::GameObject& made = Engine::Instantiate(door, anchor);
        if (!first) first = &made;
    }
    return first;
}

void DestroyIfAny(Engine::GameObject*& object) {
    if (object) Engine::GameObject::Destroy(*object);
    object = nullptr;
}
} // namespace

void RoomDecorator::DecorateRoom(const Data::EnvironmentConfig& config, Engine::GameObject& floor, float lengthX) {
    // The floor's material follows the theme once rooms are drawn; its size is the room's own.
    (void)floor;
    (void)lengthX;
    _walls.clear();
    if (config.Wall) {
        for (Engine::Transform* anchor : _anchors.Walls) _walls.push_back(&Engine::Instantiate(config.Wall, anchor));
    }
    _startDoor = PlaceDoors(config.StartDoor, _anchors.StartDoors);
    _endDoor = PlaceDoors(config.EndDoor, _anchors.EndDoors);
    _leftSafeRoomDoor = PlaceDoors(config.SafeRoomDoor, _anchors.LeftSafeRoomDoors);
    _rightSafeRoomDoor = PlaceDoors(config.SafeRoomDoor, _anchors.RightSafeRoomDoors);
}

void RoomDecorator::RemoveDecorations() {
    DestroyIfAny(_endDoor);
    DestroyIfAny(_startDoor);
    DestroyIfAny(_leftSafeRoomDoor);
    DestroyIfAny(_rightSafeRoomDoor);
    for (Engine::GameObject* wall : _walls) Engine::GameObject::Destroy(*wall);
    _walls.clear();
}

} // namespace GamePlay::Map::Environment
