/*
 * Instantiates a theme's wall and door templates as children of a room's anchors and keeps
 * pointers to them for later removal. Decorating overwrites those pointers without destroying what
 * they pointed to, so RemoveDecorations has to run before a room is decorated again.
 */
#include "GamePlay/Map/Environment/RoomDecorator.h"

#include "GamePlay/Map/Environment/Data/EnvironmentConfig.h"

#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Template.h"

namespace GamePlay::Map::Environment {

namespace {
// At the anchor's world position and turn; its size is the anchor's.
Engine::GameObject& PlaceAt(const Engine::Template& part, Engine::Transform& anchor) {
    Engine::GameObject& made = Engine::Instantiate(part, &anchor);
    // The identity turn (w = 1) and zero offset replace whatever local placement the instance had;
    // its local scale is left alone.
    made.GetTransform().SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return made;
}

// One instance per anchor; the first is the one the room talks to.
Engine::GameObject* PlaceDoors(const Engine::Template& door, const std::vector<Engine::Transform*>& anchors) {
    Engine::GameObject* first = nullptr;
    // A theme without this door leaves the anchors bare and the room's pointer null.
    if (!door) return nullptr;
    for (Engine::Transform* anchor : anchors) {
        Engine::GameObject& made = PlaceAt(door, *anchor);
        if (!first) first = &made;
    }
    return first;
}

void DestroyIfAny(Engine::GameObject*& object) {
    if (object) Engine::GameObject::Destroy(*object);
    // The pointer is taken by reference so that it is null afterwards, and a second removal does
    // nothing.
    object = nullptr;
}
} // namespace

void RoomDecorator::DecorateRoom(const Data::EnvironmentConfig& config, Engine::GameObject& floor, float lengthX) {
    SetFloor(config, floor, lengthX);
    _walls.clear();
    if (config.Wall) {
        for (Engine::Transform* anchor : _anchors.Walls) _walls.push_back(&PlaceAt(config.Wall, *anchor));
    }
    _startDoor = PlaceDoors(config.StartDoor, _anchors.StartDoors);
    _endDoor = PlaceDoors(config.EndDoor, _anchors.EndDoors);
    _leftSafeRoomDoor = PlaceDoors(config.SafeRoomDoor, _anchors.LeftSafeRoomDoors);
    _rightSafeRoomDoor = PlaceDoors(config.SafeRoomDoor, _anchors.RightSafeRoomDoors);
}

void RoomDecorator::SetFloor(const Data::EnvironmentConfig& config, Engine::GameObject& floor, float lengthX) {
    auto* renderer = floor.GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    renderer->SetMaterial(config.MainFloor);
    // A room 45 units long gets 45 / 15 = 3 repeats along its length and one across.
    renderer->MainTextureScale = {lengthX / FLOOR_TEXTURE_LENGTH, 1.0f};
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
