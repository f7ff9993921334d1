#include "Content/RoomContent.h"

#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "GamePlay/Map/Rooms/Variables/StartRoom.h"

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>


namespace Content {

using GamePlay::Map::Rooms::RoomType;
using GamePlay::Map::Rooms::Base::BaseRoom;
namespace Variables = GamePlay::Map::Rooms::Variables;

namespace {

constexpr const char* WALL_TAG = "Wall";

Engine::GameObject& Child(Engine::GameObject& parent, const char* name, const glm::vec3& position,
                          const glm::vec3& scale = glm::vec3(1.0f)) {
    Engine::GameObject& child = Engine::GameObject::Create(name, &parent.GetTransform());
    child.GetTransform().LocalPosition = position;
    child.GetTransform().LocalScale = scale;
    return child;
}

void SetLayer(Engine::GameObject& object, const char* layerName) {
    int layer = Engine::Physics::NameToLayer(layerName);
    if (layer >= 0) object.SetLayer(layer);
}

Engine::BoxCollider& AddBox(Engine::GameObject& object, const glm::vec3& size, bool isTrigger) {
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.Size = size;
    box.IsTrigger = isTrigger;
    return box;
}

// Every part is a unit box scaled by its object: one mesh for the whole corridor.
const std::shared_ptr<Engine::Mesh>& UnitBox() {
    static const std::shared_ptr<Engine::Mesh> box = Engine::Mesh::Box(glm::vec3(1.0f));
    return box;
}

Engine::MeshRenderer& AddBoxRenderer(Engine::GameObject& object, std::shared_ptr<Engine::Material> material) {
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(UnitBox());
    renderer.SetMaterial(std::move(material));
    return renderer;
}

// The parts every room has: the floor, the trigger volume over it, the side walls' anchors and
// the side decoration anchors.
BaseRoom::Layout CommonLayout(Engine::GameObject& root, RoomType type, float length) {
    const float width = RoomContent::ROOM_WIDTH;
    const float height = RoomContent::WALL_HEIGHT;
    const float thickness = RoomContent::WALL_THICKNESS;
    // Only the character sets the room's volume off: the enemies roaming it do not.
    SetLayer(root, RoomContent::ROOM_VOLUME_LAYER);
    AddBox(root, {length, height, width}, true);

    BaseRoom::Layout layout;
    layout.RoomType = type;
    layout.Floor = &Child(root, RoomContent::FLOOR, {0, -RoomContent::FLOOR_THICKNESS / 2, 0},
                          {length, RoomContent::FLOOR_THICKNESS, width});
    // Drawn in the theme's floor, which each hand-out puts on it.
    AddBoxRenderer(*layout.Floor, nullptr).CastShadows = false;
    // Walls run the whole length just outside the floor, so that they never cover it: a full
    // wall on the far side, a ledge sunk to the floor's level on the camera's side.
    const float ledge = RoomContent::NEAR_LEDGE_DEPTH;
    layout.Decorator.Walls.push_back(
        &Child(root, "WallPoint1", {0, height / 2, width / 2 + thickness / 2}, {length, height, thickness})
             .GetTransform());
    layout.Decorator.Walls.push_back(
        &Child(root, "WallPoint2", {0, -ledge / 2, -width / 2 - thickness / 2}, {length, ledge, thickness})
             .GetTransform());
    // A side anchor faces the corridor with its -z, its x along the room's boundary: the left
    // side lies beyond the far wall, the right side, turned half round, beyond the near ledge.
    layout.SideEnvironmentPoint1 = &Child(root, "SideEnvironmentPoint1", {0, 0, width / 2 + thickness + 1}).GetTransform();
    Engine::Transform& right = Child(root, "SideEnvironmentPoint2", {0, 0, -width / 2 - thickness - 1}).GetTransform();
    right.LocalRotation = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    layout.SideEnvironmentPoint2 = &right;
    return layout;
}

// A wall across the corridor at one end of the room (x = ±length / 2, outside the floor).
Engine::Transform& EndWallPoint(Engine::GameObject& root, const char* name, float x) {
    const float width = RoomContent::ROOM_WIDTH + 2 * RoomContent::WALL_THICKNESS;
    return Child(root, name, {x, RoomContent::WALL_HEIGHT / 2, 0},
                 {RoomContent::WALL_THICKNESS, RoomContent::WALL_HEIGHT, width})
        .GetTransform();
}

// Beyond one end of the room, in the room's own axes: an edge pattern grows along -x behind
// the start room and along +x beyond the end room, its z across the corridor as the room's.
Engine::Transform& EdgePoint(Engine::GameObject& root, float x) {
    return Child(root, "EdgeEnvironmentPoint", {x, 0, 0}).GetTransform();
}

Engine::Transform& DoorPoint(Engine::GameObject& root, const char* name, float x) {
    return Child(root, name, {x, RoomContent::WALL_HEIGHT / 2, 0},
                 {RoomContent::WALL_THICKNESS, RoomContent::WALL_HEIGHT, RoomContent::ROOM_WIDTH})
        .GetTransform();
}

void BuildSafeRoom(Engine::GameObject& root) {
    const float length = RoomContent::SAFE_LENGTH;
    BaseRoom::Layout layout = CommonLayout(root, RoomType::Safe, length);
    layout.Decorator.LeftSafeRoomDoors.push_back(&DoorPoint(root, "LeftSafeRoomDoorPoint", -length / 2));
    layout.Decorator.RightSafeRoomDoors.push_back(&DoorPoint(root, "RightSafeRoomDoorPoint", length / 2));
    Engine::GameObject& checkPoint = Child(root, RoomContent::CHECK_POINT, {0, 0, 0});
    root.AddComponent<Variables::SafeRoom>(std::move(layout), checkPoint.GetTransform());
}

// Unseen walls across both ends that only enemies meet: a room's enemies stay in it, out of the
// safe rooms, and go back to their pools with it.
void AddEnemyBorders(Engine::GameObject& root, float length) {
    const float width = RoomContent::ROOM_WIDTH;
    const float thickness = RoomContent::ENEMY_BORDER_THICKNESS;
    for (float side : {-1.0f, 1.0f}) {
        Engine::GameObject& border = Child(root, side < 0 ? "EnemyBorderBack" : "EnemyBorderFront",
                                           {side * (length / 2 + thickness / 2), RoomContent::WALL_HEIGHT / 2, 0});
        border.Tag = WALL_TAG;
        SetLayer(border, RoomContent::ENEMY_BORDER_LAYER);
        AddBox(border, {thickness, RoomContent::WALL_HEIGHT, width}, false);
    }
}

void BuildDangerousRoom(Engine::GameObject& root) {
    const float length = RoomContent::DANGEROUS_LENGTH;
    BaseRoom::Layout layout = CommonLayout(root, RoomType::Dangerous, length);
    AddEnemyBorders(root, length);
    root.AddComponent<Variables::DangerousRoom>(std::move(layout));
}

void BuildStartRoom(Engine::GameObject& root) {
    const float length = RoomContent::START_LENGTH;
    BaseRoom::Layout layout = CommonLayout(root, RoomType::Start, length);
    const float behind = -length / 2 - RoomContent::WALL_THICKNESS / 2;
    layout.Decorator.Walls.push_back(&EndWallPoint(root, "BackWallPoint", behind));
    layout.Decorator.StartDoors.push_back(&DoorPoint(root, "StartDoorPoint", -length / 2 + RoomContent::WALL_THICKNESS / 2));
    layout.EdgeEnvironmentPoint = &EdgePoint(root, behind - 2);
    Engine::GameObject& checkPoint = Child(root, RoomContent::CHECK_POINT, {0, 0, 0});
    root.AddComponent<Variables::StartRoom>(std::move(layout), checkPoint.GetTransform());
}

void BuildEndRoom(Engine::GameObject& root) {
    const float length = RoomContent::END_LENGTH;
    BaseRoom::Layout layout = CommonLayout(root, RoomType::End, length);
    const float beyond = length / 2 + RoomContent::WALL_THICKNESS / 2;
    layout.Decorator.Walls.push_back(&EndWallPoint(root, "FarWallPoint", beyond));
    layout.Decorator.EndDoors.push_back(&DoorPoint(root, "EndDoorPoint", length / 2 - RoomContent::END_DOOR_INSET));
    layout.EdgeEnvironmentPoint = &EdgePoint(root, beyond + 2);
    Engine::GameObject& checkPoint = Child(root, RoomContent::CHECK_POINT, {0, 0, 0});
    root.AddComponent<Variables::EndRoom>(std::move(layout), checkPoint.GetTransform());
}

} // namespace

int RoomContent::PoolStartCount(RoomType type) {
    switch (type) {
    case RoomType::Safe: return 3;
    case RoomType::Dangerous: return 5;
    case RoomType::Start: return 1;
    case RoomType::End: return 1;
    }
    return 1;
}

float RoomContent::LengthOf(RoomType type) {
    switch (type) {
    case RoomType::Safe: return SAFE_LENGTH;
    case RoomType::Dangerous: return DANGEROUS_LENGTH;
    case RoomType::Start: return START_LENGTH;
    case RoomType::End: return END_LENGTH;
    }
    return SAFE_LENGTH;
}

Engine::Template RoomContent::RoomTemplate(RoomType type) {
    switch (type) {
    case RoomType::Safe: return {"SafeRoom", BuildSafeRoom};
    case RoomType::Dangerous: return {"DangerousRoom", BuildDangerousRoom};
    case RoomType::Start: return {"StartRoom", BuildStartRoom};
    case RoomType::End: return {"EndRoom", BuildEndRoom};
    }
    return {"SafeRoom", BuildSafeRoom};
}

} // namespace Content
