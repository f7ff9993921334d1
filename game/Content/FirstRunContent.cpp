/*
 * Builds the first run's scene object in code and wraps the builder in a template. When the
 * template runs, Build hangs the trigger zones, the traps and the enemy start points under the
 * given root, with positions local to it and taken from the constants in the header. It collects
 * pointers to what it made, in layout order, and hands the three lists to a TutorialControl added
 * to the same root last. The traps share one mesh and one material.
 */
#include "Content/FirstRunContent.h"

#include "Content/RoomContent.h"
#include "GamePlay/Entities/Enemies/Skill/Activity.h"
#include "GamePlay/Entities/Traps/BaseTrap.h"
#include "GamePlay/GameModes/Tutorial/TriggerNotificator.h"
#include "GamePlay/GameModes/Tutorial/TutorialControl.h"

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Content {

namespace {

using GamePlay::Entities::Enemies::Skill::Activity;
using GamePlay::Entities::Traps::BaseTrap;
using GamePlay::GameModes::Tutorial::TriggerNotificator;

// Heights run along y and depths along x, the way down the corridor; the width across it comes
// from the room content. Each box is centred at half its height, so that it stands on the root's y
// = 0.
constexpr float ZONE_HEIGHT = 4.0f;
constexpr float ZONE_DEPTH = 1.0f;
constexpr float WALL_HEIGHT = 2.5f;
constexpr float WALL_DEPTH = 0.8f;
constexpr float TRAP_HEIGHT = 0.6f;

// Made on the first call and shared from then on; each trap scales it to its own size.
const std::shared_ptr<Engine::Mesh>& UnitBox() {
    static const std::shared_ptr<Engine::Mesh> box = Engine::Mesh::Box(glm::vec3(1.0f));
    return box;
}

std::shared_ptr<Engine::Material> TrapMaterial() {
    static const std::shared_ptr<Engine::Material> material = [] {
        auto made = std::make_shared<Engine::Material>();
        made->Colour = {0.75f, 0.2f, 0.15f, 1.0f};
        made->EmissionColour = {0.25f, 0.05f, 0.02f};
        return made;
    }();
    return material;
}

// NameToLayer gives a negative number for a name it does not know. The caller's fallback is then
// used, so that a negative layer never reaches SetLayer.
int LayerOr(const char* name, int fallback) {
    const int layer = Engine::Physics::NameToLayer(name);
    return layer >= 0 ? layer : fallback;
}

// The zone spans the corridor and is one unit deep around x: the one at 13 reaches from 12.5 to
// 13.5. The index goes into the object's name alone.
TriggerNotificator& AddZone(Engine::GameObject& root, int index, float x) {
    Engine::GameObject& zone = Engine::GameObject::Create(std::string(FirstRunContent::ZONE) + std::to_string(index),
                                                          &root.GetTransform());
    zone.SetLayer(LayerOr(RoomContent::ROOM_VOLUME_LAYER, 0));
    zone.GetTransform().LocalPosition = {x, ZONE_HEIGHT / 2, 0.0f};
    auto& box = zone.AddComponent<Engine::BoxCollider>();
    box.Size = {ZONE_DEPTH, ZONE_HEIGHT, RoomContent::ROOM_WIDTH};
    box.IsTrigger = true;
    return zone.AddComponent<TriggerNotificator>();
}

// A static obstacle of one box: dangerous while active, see-through once switched off.
BaseTrap& AddTrap(Engine::GameObject& root, int index, const glm::vec3& centre, const glm::vec3& size) {
    Engine::GameObject& trap = Engine::GameObject::Create(std::string(FirstRunContent::TRAP) + std::to_string(index),
                                                          &root.GetTransform());
    trap.SetLayer(LayerOr(Activity::ACTIVE_LAYER_NAME, Activity::ACTIVE_LAYER_ID));
    trap.GetTransform().LocalPosition = centre;
    trap.AddComponent<Engine::BoxCollider>().Size = size;
    Engine::GameObject& look = Engine::GameObject::Create("Look", &trap.GetTransform());
    // The scale sits on a child because the collider already carries the size; scaling the trap
    // itself would apply it to the collider a second time.
    look.GetTransform().LocalScale = size;
    auto& renderer = look.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(UnitBox());
    renderer.SetMaterial(TrapMaterial());
    auto& component = trap.AddComponent<BaseTrap>();
    // The activity holds the renderer's address, so the look has to exist before this step.
    component.SetTemplate(Activity({&renderer}, nullptr));
    return component;
}

void Build(Engine::GameObject& root) {
    std::vector<TriggerNotificator*> zones;
    for (std::size_t i = 0; i < FirstRunContent::ZONE_X.size(); ++i) {
        zones.push_back(&AddZone(root, static_cast<int>(i), FirstRunContent::ZONE_X[i]));
    }
    // The wall goes in first and the field second, matching their indices 0 and 1.
    std::vector<BaseTrap*> traps;
    traps.push_back(&AddTrap(root, 0, {FirstRunContent::WALL_X, WALL_HEIGHT / 2, 0.0f},
                             {WALL_DEPTH, WALL_HEIGHT, RoomContent::ROOM_WIDTH}));
    // From edges 27 and 31 the field is 4 deep and centred at x = 29, with its middle at y = 0.3.
    const float fieldDepth = FirstRunContent::TRAPS_TO_X - FirstRunContent::TRAPS_FROM_X;
    traps.push_back(&AddTrap(root, 1, {(FirstRunContent::TRAPS_FROM_X + FirstRunContent::TRAPS_TO_X) / 2, TRAP_HEIGHT / 2, 0.0f},
                             {fieldDepth, TRAP_HEIGHT, RoomContent::ROOM_WIDTH}));
    std::vector<Engine::Transform*> points;
    for (std::size_t i = 0; i < FirstRunContent::ENEMY_POINTS.size(); ++i) {
        Engine::GameObject& point = Engine::GameObject::Create(
            std::string(FirstRunContent::ENEMY_POINT) + std::to_string(i), &root.GetTransform());
        point.GetTransform().LocalPosition = FirstRunContent::ENEMY_POINTS[i];
        // Facing back down the corridor, towards the character.
        point.GetTransform().LocalRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
        points.push_back(&point.GetTransform());
    }
    // This comes last because the lists must be complete when they are moved in; the objects
    // pointed to belong to the scene under the root.
    root.AddComponent<GamePlay::GameModes::Tutorial::TutorialControl>().SetTemplate(std::move(zones), std::move(traps),
                                                                                     std::move(points));
}

} // namespace

Engine::Template FirstRunContent::TutorialControlTemplate() { return Engine::Template{TUTORIAL_CONTROL, Build}; }

} // namespace Content
