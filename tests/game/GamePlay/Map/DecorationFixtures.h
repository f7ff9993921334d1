#pragma once
// Small decoration content for the decoration tests: coloured boxes as props, patterns of a
// ground strip and groups of points, and a theme that dresses the real room templates with them.
#include "MapTesting.h"

#include "Content/RoomContent.h"
#include "GamePlay/Map/Environment/Data/EnvironmentConfig.h"
#include "GamePlay/Map/Environment/Environment.h"
#include "GamePlay/Map/Environment/EnvironmentControl.h"
#include "GamePlay/Map/Rooms/Data/RoomSpawnData.h"
#include "GamePlay/Map/Rooms/RoomType.h"

#include "engine/Json/EnumNames.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace DecorationFixtures {

using GamePlay::Map::Environment::EnvironmentControl;
using GamePlay::Map::Environment::EnvironmentObjects;
using GamePlay::Map::Environment::PropType;
using GamePlay::Map::Environment::Data::EnvironmentConfig;
using GamePlay::Map::Environment::Data::EnvironmentType;
using GamePlay::Map::Rooms::RoomType;

inline std::shared_ptr<Engine::Material> Coloured(const std::string& name, const glm::vec3& colour) {
    auto material = std::make_shared<Engine::Material>();
    material->Name = name;
    material->Colour = glm::vec4(colour, 1.0f);
    return material;
}

inline const std::shared_ptr<Engine::Mesh>& UnitBox() {
    static const std::shared_ptr<Engine::Mesh> box = Engine::Mesh::Box(glm::vec3(1.0f));
    return box;
}

inline Engine::MeshRenderer& AddBox(Engine::GameObject& object, std::shared_ptr<Engine::Material> material) {
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(UnitBox());
    renderer.SetMaterial(std::move(material));
    return renderer;
}

inline std::string TypeName(PropType type) { return std::string(Engine::EnumToName(type).value_or("?")); }

// A point of a pattern: its place, turn and scale inside the pattern.
struct PointPlacement {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};
};

// A group of pattern points that take props of one kind.
struct PointGroup {
    PropType Type = PropType::None;
    std::vector<PointPlacement> Points;
};

// A pattern: a ground box "Ground" (its floor renderer), then one child per point, named
// "<type><group>_<point>", group by group.
inline Engine::Template Pattern(const std::string& name, std::vector<PointGroup> groups,
                                glm::vec3 groundSize = {10.0f, 0.2f, 2.0f}) {
    return {name, [groups, groundSize](Engine::GameObject& root) {
                auto& control = root.AddComponent<EnvironmentControl>();
                Engine::GameObject& ground = Engine::GameObject::Create("Ground", &root.GetTransform());
                ground.GetTransform().LocalScale = groundSize;
                control.FloorRenderers.push_back(&AddBox(ground, nullptr));
                for (std::size_t g = 0; g < groups.size(); ++g) {
                    GamePlay::Map::Environment::EnvironmentPoints points;
                    points.PropType = groups[g].Type;
                    for (std::size_t i = 0; i < groups[g].Points.size(); ++i) {
                        const PointPlacement& placement = groups[g].Points[i];
                        Engine::GameObject& point = Engine::GameObject::Create(
                            TypeName(groups[g].Type) + std::to_string(g) + "_" + std::to_string(i), &root.GetTransform());
                        point.GetTransform().LocalPosition = placement.Position;
                        point.GetTransform().LocalRotation = placement.Rotation;
                        point.GetTransform().LocalScale = placement.Scale;
                        points.Points.push_back(&point.GetTransform());
                    }
                    control.EnvironmentPoints.push_back(std::move(points));
                }
            }};
}

// A prop: a coloured box named after it, standing half a unit up; `nested` more boxes, each a
// child of the one before (a prop made of parts).
inline Engine::Template Prop(const std::string& name, std::shared_ptr<Engine::Material> material, int nested = 0) {
    return {name, [name, material, nested](Engine::GameObject& root) {
                root.GetTransform().LocalPosition = {0.0f, 0.5f, 0.0f};
                AddBox(root, material);
                Engine::GameObject* parent = &root;
                for (int i = 0; i < nested; ++i) {
                    Engine::GameObject& part = Engine::GameObject::Create(name + "Part" + std::to_string(i), &parent->GetTransform());
                    part.GetTransform().LocalPosition = {0.3f, 0.6f, 0.1f};
                    part.GetTransform().LocalScale = glm::vec3(0.5f);
                    AddBox(part, material);
                    parent = &part;
                }
            }};
}

inline EnvironmentObjects Props(PropType type, std::vector<Engine::Template> templates) {
    EnvironmentObjects list;
    list.PropType = type;
    list.Objects = std::move(templates);
    return list;
}

// Two props of one material for every kind of point.
inline std::vector<EnvironmentObjects> EveryKindOfProp(const std::shared_ptr<Engine::Material>& material) {
    std::vector<EnvironmentObjects> lists;
    for (int type = 1; type <= 7; ++type) {
        const auto kind = static_cast<PropType>(type);
        lists.push_back(Props(kind, {Prop(TypeName(kind) + "PropA", material), Prop(TypeName(kind) + "PropB", material)}));
    }
    return lists;
}

// A side pattern: a Single group of three points and a Group group of two along its length.
inline Engine::Template SidePattern(const std::string& name, float length) {
    return Pattern(name,
                   {{PropType::Single, {{{-length / 4, 0, 0}}, {{0, 0, 0}}, {{length / 4, 0, 0}}}},
                    {PropType::Group, {{{-length / 3, 0, 0.5f}}, {{length / 3, 0, 0.5f}}}}},
                   {length, 0.2f, 2.0f});
}

// A Forest theme that dresses the real room templates: the shipped walls and doors, two side
// patterns of each size and two edge patterns of each end, props of one material.
inline std::shared_ptr<EnvironmentConfig> Theme() {
    auto theme = std::make_shared<EnvironmentConfig>();
    theme->Type = EnvironmentType::Forest;
    theme->MainFloor = Coloured("TestFloor", {0.6f, 0.5f, 0.3f});
    theme->TerrainFloor = Coloured("TestTerrain", {0.2f, 0.6f, 0.2f});
    theme->Wall = MapTesting::BaseLook().Wall;
    theme->StartDoor = MapTesting::BaseLook().StartDoor;
    theme->EndDoor = MapTesting::BaseLook().EndDoor;
    theme->SafeRoomDoor = MapTesting::BaseLook().SafeRoomDoor;
    auto& patterns = theme->EnvironmentPatternCollection;
    patterns.SmallSide = {SidePattern("SmallA", 20), SidePattern("SmallB", 20)};
    patterns.LargeSide = {SidePattern("LargeA", 30), SidePattern("LargeB", 30)};
    patterns.StartEdge = {SidePattern("StartA", 10), SidePattern("StartB", 10)};
    patterns.EndEdge = {SidePattern("EndA", 10), SidePattern("EndB", 10)};
    const auto props = Coloured("TestProp", {0.8f, 0.2f, 0.2f});
    theme->Objects = {Props(PropType::Single, {Prop("Bush", props), Prop("Rock", props)}),
                      Props(PropType::Group, {Prop("Trees", props, 1), Prop("Stones", props, 1)})};
    return theme;
}

inline GamePlay::Map::Rooms::Data::RoomSpawnData Dressed(RoomType type, const glm::vec3& position,
                                                         const EnvironmentConfig* theme, bool enableSharedMesh,
                                                         bool randomlyRotateObjects) {
    return {GamePlay::Map::Rooms::RoomTypeName(type), position, theme, enableSharedMesh, randomlyRotateObjects};
}

// The pattern instance under an anchor of a room (the last child: a cleared one may linger
// until the frame ends), or null.
inline Engine::GameObject* PatternUnder(Engine::GameObject& room, const char* anchor) {
    Engine::Transform* point = room.GetTransform().Find(anchor);
    if (!point || point->ChildCount() == 0) return nullptr;
    return &point->GetChild(point->ChildCount() - 1)->Owner();
}

// The merged children of a pattern instance, by name, or none when it was not merged.
inline std::vector<Engine::GameObject*> CombinedChildren(Engine::GameObject& instance) {
    std::vector<Engine::GameObject*> found;
    Engine::Transform* terrain = instance.GetTransform().Find(GamePlay::Map::Environment::Environment::TERRAIN_MESH);
    if (!terrain) return found;
    for (Engine::Transform* child : terrain->Children()) found.push_back(&child->Owner());
    return found;
}

} // namespace DecorationFixtures
