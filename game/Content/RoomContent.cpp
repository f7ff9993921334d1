#include "Content/RoomContent.h"

#include "Content/ContentFiles.h"
#include "GamePlay/Map/Environment/EnvironmentControl.h"
#include "GamePlay/Map/Rooms/Components/Door.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"
#include "GamePlay/Map/Rooms/Variables/EndRoom.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"
#include "GamePlay/Map/Rooms/Variables/StartRoom.h"

#include "engine/Animation/AnimationJson.h"
#include "engine/Animation/Animator.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Content {

using GamePlay::Map::Rooms::RoomType;
using GamePlay::Map::Rooms::Base::BaseRoom;
namespace Variables = GamePlay::Map::Rooms::Variables;
namespace Components = GamePlay::Map::Rooms::Components;

namespace {

constexpr const char* WALL_LAYER = "Wall";
constexpr const char* WALL_TAG = "Wall";
constexpr const char* SAFE_ZONE_LAYER = "SafeZone";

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

std::shared_ptr<Engine::Material> Solid(const glm::vec3& colour) {
    auto material = std::make_shared<Engine::Material>();
    material->Colour = glm::vec4(colour, 1.0f);
    return material;
}

std::shared_ptr<Engine::Material> Named(std::shared_ptr<Engine::Material> material, const char* name) {
    material->Name = name;
    return material;
}

std::shared_ptr<Engine::Material> Field(const glm::vec4& colour) {
    auto material = std::make_shared<Engine::Material>();
    material->Colour = colour;
    material->EmissionColour = glm::vec3(colour) * 0.4f;
    material->Transparent = true;
    material->DepthWrite = false;
    return material;
}

Engine::MeshRenderer& AddBoxRenderer(Engine::GameObject& object, std::shared_ptr<Engine::Material> material) {
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(UnitBox());
    renderer.SetMaterial(std::move(material));
    return renderer;
}

// Door parts in the anchor's units (x across the door, y up, z along it): iron posts and a
// lintel frame a wooden gate across the whole corridor, which sinks into the floor to open, so
// that an open door shows its empty frame.
constexpr float DOOR_DEPTH = 0.9f;
constexpr float POST_WIDTH = 0.05f;
constexpr float LINTEL_HEIGHT = 0.12f;
constexpr int GATE_PLANKS = 9;
constexpr float PLANK_DEPTH = 0.3f;
constexpr float PLANK_GAP = 0.006f;
constexpr float BAND_HEIGHT = 0.04f;

void AddDoorFrame(Engine::GameObject& door) {
    for (float side : {-1.0f, 1.0f}) {
        Engine::GameObject& post = Child(door, side < 0 ? "PostLeft" : "PostRight", {0, 0, side * (0.5f - POST_WIDTH / 2)},
                                         {DOOR_DEPTH, 1.0f, POST_WIDTH});
        AddBoxRenderer(post, RoomContent::DoorIronMaterial());
    }
    Engine::GameObject& lintel =
        Child(door, "Lintel", {0, 0.5f - LINTEL_HEIGHT / 2, 0}, {DOOR_DEPTH, LINTEL_HEIGHT, 1.0f});
    AddBoxRenderer(lintel, RoomContent::DoorIronMaterial());
}

void AddGate(Engine::GameObject& door) {
    Engine::GameObject& gate = Child(door, RoomContent::DOOR_GATE, glm::vec3(0.0f));
    const float width = 1.0f - 2 * POST_WIDTH;
    const float height = 1.0f - LINTEL_HEIGHT;
    const float bottom = -0.5f;
    const float plank = width / GATE_PLANKS;
    for (int i = 0; i < GATE_PLANKS; ++i) {
        const float z = -width / 2 + plank * (static_cast<float>(i) + 0.5f);
        Engine::GameObject& board = Child(gate, ("Plank" + std::to_string(i)).c_str(), {0, bottom + height / 2, z},
                                          {PLANK_DEPTH, height, plank - PLANK_GAP});
        AddBoxRenderer(board, RoomContent::DoorMaterial());
    }
    for (float share : {0.25f, 0.75f}) {
        Engine::GameObject& band = Child(gate, share < 0.5f ? "BandLow" : "BandHigh", {0, bottom + height * share, 0},
                                         {PLANK_DEPTH + 0.1f, BAND_HEIGHT, width});
        AddBoxRenderer(band, RoomContent::DoorIronMaterial());
    }
}

// Read once: every door of every room plays the same clips.
const Engine::AnimatorController& DoorAnimator() {
    static const Engine::AnimatorController controller =
        ContentFiles::Read(ContentFiles::Path(RoomContent::DOOR_ANIMATION_FILE), Engine::AnimationJson::ReadController);
    return controller;
}

const Engine::AnimatorController& FieldAnimator() {
    static const Engine::AnimatorController controller =
        ContentFiles::Read(ContentFiles::Path(RoomContent::FIELD_ANIMATION_FILE), Engine::AnimationJson::ReadController);
    return controller;
}

// The start and the end door look alike; the end door alone is walked through.
void BuildDoor(Engine::GameObject& root) {
    root.AddComponent<Engine::Animator>().SetController(DoorAnimator());
    AddDoorFrame(root);
    AddGate(root);
}

// A bare strip of ground `length` along its anchor's x and `depth` away from the corridor (its
// +z), from a unit before the anchor, where the walls end: the base theme's patterns carry no
// props.
Engine::Template GroundPattern(const char* name, float length, float depth) {
    return {name, [length, depth](Engine::GameObject& root) {
                auto& control = root.AddComponent<GamePlay::Map::Environment::EnvironmentControl>();
                Engine::GameObject& ground = Child(root, "Ground", {0, -RoomContent::FLOOR_THICKNESS / 2, depth / 2 - 1},
                                                   {length, RoomContent::FLOOR_THICKNESS, depth});
                control.FloorRenderers.push_back(&AddBoxRenderer(ground, RoomContent::TerrainMaterial()));
            }};
}

GamePlay::Map::Environment::EnvironmentPatternCollection BasePatterns() {
    // Two of each, so that a draw never has to repeat itself.
    const float across = RoomContent::ROOM_WIDTH + 2 * RoomContent::WALL_THICKNESS + 4;
    GamePlay::Map::Environment::EnvironmentPatternCollection patterns;
    patterns.SmallSide = {GroundPattern("SmallGround", RoomContent::SAFE_LENGTH, 2),
                          GroundPattern("SmallGroundWide", RoomContent::SAFE_LENGTH, 3)};
    patterns.LargeSide = {GroundPattern("LargeGround", RoomContent::DANGEROUS_LENGTH, 2),
                          GroundPattern("LargeGroundWide", RoomContent::DANGEROUS_LENGTH, 3)};
    patterns.StartEdge = {GroundPattern("StartGround", across, 3), GroundPattern("StartGroundWide", across + 2, 3)};
    patterns.EndEdge = {GroundPattern("EndGround", across, 3), GroundPattern("EndGroundWide", across + 2, 3)};
    return patterns;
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
    // Every decoration anchor faces the corridor with its -z, its x along the room's boundary:
    // the left side lies beyond the far wall, the right side, turned half round, beyond the near
    // ledge.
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

// Beyond one end of the room (`outward` -1 behind the start, +1 beyond the end), turned a
// quarter so that its -z faces the corridor.
Engine::Transform& EdgePoint(Engine::GameObject& root, float x, float outward) {
    Engine::Transform& point = Child(root, "EdgeEnvironmentPoint", {x, 0, 0}).GetTransform();
    point.LocalRotation = glm::angleAxis(outward * glm::half_pi<float>(), glm::vec3(0, 1, 0));
    return point;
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
    layout.EdgeEnvironmentPoint = &EdgePoint(root, behind - 2, -1);
    Engine::GameObject& checkPoint = Child(root, RoomContent::CHECK_POINT, {0, 0, 0});
    root.AddComponent<Variables::StartRoom>(std::move(layout), checkPoint.GetTransform());
}

void BuildEndRoom(Engine::GameObject& root) {
    const float length = RoomContent::END_LENGTH;
    BaseRoom::Layout layout = CommonLayout(root, RoomType::End, length);
    const float beyond = length / 2 + RoomContent::WALL_THICKNESS / 2;
    layout.Decorator.Walls.push_back(&EndWallPoint(root, "FarWallPoint", beyond));
    layout.Decorator.EndDoors.push_back(&DoorPoint(root, "EndDoorPoint", length / 2 - RoomContent::END_DOOR_INSET));
    layout.EdgeEnvironmentPoint = &EdgePoint(root, beyond + 2, 1);
    Engine::GameObject& checkPoint = Child(root, RoomContent::CHECK_POINT, {0, 0, 0});
    root.AddComponent<Variables::EndRoom>(std::move(layout), checkPoint.GetTransform());
}

} // namespace

std::shared_ptr<Engine::Material> RoomContent::FloorMaterial() {
    static const std::shared_ptr<Engine::Material> floor = Named(Solid({0.66f, 0.58f, 0.46f}), "BaseFloor");
    return floor;
}

std::shared_ptr<Engine::Material> RoomContent::TerrainMaterial() {
    static const std::shared_ptr<Engine::Material> terrain = Named(Solid({0.40f, 0.50f, 0.34f}), "BaseTerrain");
    return terrain;
}

std::shared_ptr<Engine::Material> RoomContent::WallMaterial() {
    static const std::shared_ptr<Engine::Material> wall = Solid({0.42f, 0.43f, 0.48f});
    return wall;
}

std::shared_ptr<Engine::Material> RoomContent::DoorMaterial() {
    static const std::shared_ptr<Engine::Material> door = Solid({0.42f, 0.25f, 0.12f});
    return door;
}

std::shared_ptr<Engine::Material> RoomContent::DoorIronMaterial() {
    static const std::shared_ptr<Engine::Material> iron = Solid({0.20f, 0.20f, 0.23f});
    return iron;
}

std::shared_ptr<Engine::Material> RoomContent::OpenFieldMaterial() {
    static const std::shared_ptr<Engine::Material> open = Field({0.30f, 0.75f, 1.0f, 0.45f});
    return open;
}

std::shared_ptr<Engine::Material> RoomContent::LockedFieldMaterial() {
    static const std::shared_ptr<Engine::Material> locked = Field({1.0f, 0.32f, 0.20f, 0.55f});
    return locked;
}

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

const GamePlay::Map::Environment::Data::EnvironmentConfig& RoomContent::BaseEnvironment() {
    static const GamePlay::Map::Environment::Data::EnvironmentConfig config = [] {
        GamePlay::Map::Environment::Data::EnvironmentConfig made;
        made.MainFloor = FloorMaterial();
        made.TerrainFloor = TerrainMaterial();
        made.EnvironmentPatternCollection = BasePatterns();
        made.Wall = WallTemplate();
        made.StartDoor = StartDoorTemplate();
        made.EndDoor = EndDoorTemplate();
        made.SafeRoomDoor = SafeRoomDoorTemplate();
        return made;
    }();
    return config;
}

// Unit shapes: the anchor they are placed on gives them their size.
Engine::Template RoomContent::WallTemplate() {
    return {"Wall", [](Engine::GameObject& root) {
                root.Tag = WALL_TAG;
                SetLayer(root, WALL_LAYER);
                AddBox(root, glm::vec3(1.0f), false);
                AddBoxRenderer(root, WallMaterial());
            }};
}

Engine::Template RoomContent::StartDoorTemplate() {
    return {"StartDoor", [](Engine::GameObject& root) {
                BuildDoor(root);
                root.AddComponent<Components::Door>();
            }};
}

Engine::Template RoomContent::EndDoorTemplate() {
    return {"EndDoor", [](Engine::GameObject& root) {
                BuildDoor(root);
                AddBox(root, glm::vec3(1.0f), true);
                root.AddComponent<Components::Door>();
            }};
}

Engine::Template RoomContent::SafeRoomDoorTemplate() {
    return {"SafeRoomDoor", [](Engine::GameObject& root) {
                Engine::GameObject& field = Child(root, SAFE_FIELD, glm::vec3(0.0f), {0.5f, 1.0f, 1.0f});
                SetLayer(field, SAFE_ZONE_LAYER);
                AddBox(field, glm::vec3(1.0f), true);
                // The sheet stands on the field's foot, so that it rises from the floor when locked
                // and sinks to a low sill when open.
                Engine::GameObject& rise = Child(field, FIELD_RISE, {0, -0.5f, 0});
                AddBoxRenderer(Child(rise, FIELD_SHEET, {0, 0.5f, 0}), OpenFieldMaterial()).CastShadows = false;
                root.AddComponent<Engine::Animator>().SetController(FieldAnimator());
                root.AddComponent<Components::SafeDoor>(field, LockedFieldMaterial(), OpenFieldMaterial());
            }};
}

} // namespace Content
