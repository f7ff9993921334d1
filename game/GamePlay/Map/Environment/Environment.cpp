#include "GamePlay/Map/Environment/Environment.h"

#include "GamePlay/Map/Environment/EnvironmentControl.h"
#include "GamePlay/Map/Environment/EnvironmentPoints.h"

#include "engine/Core/Log.h"
#include "engine/Platform/Random.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Template.h"
#include "engine/Scene/Transform.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace GamePlay::Map::Environment {

namespace {

// Sub-meshes filed under one material, each with its matrix into the pattern's space.
struct MaterialParts {
    std::shared_ptr<Engine::Material> Material;
    std::vector<Engine::Mesh::CombineInstance> Parts;
};

MaterialParts& FiledUnder(std::vector<MaterialParts>& filed, const std::shared_ptr<Engine::Material>& material) {
    auto found = std::find_if(filed.begin(), filed.end(), [&](const MaterialParts& entry) { return entry.Material == material; });
    if (found != filed.end()) return *found;
    return filed.emplace_back(MaterialParts{material, {}});
}

// A material's parts nearest the corridor first (an anchor faces the corridor with its -z). The
// camera over the corridor sees a strip of a side along its whole length, nearest the corridor:
// its props then lie together in the merged mesh, and the renderer draws one short run of it.
void NearestTheCorridorFirst(std::vector<Engine::Mesh::CombineInstance>& parts) {
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.Transform[3].z < b.Transform[3].z; });
}

// The renderers below `object` whose objects are on by their own flags from `object` down: an
// anchor switched off by distance hides nothing from the merge.
void CollectRenderers(const Engine::Transform& object, std::vector<Engine::MeshRenderer*>& found) {
    if (!object.Owner().ActiveSelf()) return;
    for (Engine::MeshRenderer* renderer : object.Owner().GetComponents<Engine::MeshRenderer>()) {
        if (renderer->Enabled()) found.push_back(renderer);
    }
    for (const Engine::Transform* child : object.Children()) CollectRenderers(*child, found);
}

} // namespace

Environment::Environment(Engine::Transform* sideEnvironmentPoint1, Engine::Transform* sideEnvironmentPoint2,
                         Engine::Transform* edgeEnvironmentPoint, bool enableSharedMesh, bool randomlyRotateObjects)
    : _sideEnvironmentPoint1(sideEnvironmentPoint1),
      _sideEnvironmentPoint2(sideEnvironmentPoint2),
      _edgeEnvironmentPoint(edgeEnvironmentPoint),
      _enableSharedMesh(enableSharedMesh),
      _randomlyRotateObjects(randomlyRotateObjects) {}

Engine::GameObject* Environment::CreateSide(const Engine::Template& pattern, const std::vector<EnvironmentObjects>& objects,
                                            const std::shared_ptr<Engine::Material>& floorMaterial, bool isLeft) {
    return CreatePattern(isLeft ? _sideEnvironmentPoint1 : _sideEnvironmentPoint2, pattern, objects, floorMaterial,
                         isLeft ? Side::Left : Side::Right);
}

Engine::GameObject* Environment::CreateEdge(const Engine::Template& pattern, const std::vector<EnvironmentObjects>& objects,
                                            const std::shared_ptr<Engine::Material>& floorMaterial) {
    return CreatePattern(_edgeEnvironmentPoint, pattern, objects, floorMaterial, Side::Edge);
}

Engine::GameObject* Environment::CreatePattern(Engine::Transform* anchor, const Engine::Template& pattern,
                                               const std::vector<EnvironmentObjects>& objects,
                                               const std::shared_ptr<Engine::Material>& floorMaterial, Side side) {
    if (!anchor || !pattern) return nullptr;
    Engine::GameObject& instance = Engine::Instantiate(pattern, anchor);
    if (auto* control = instance.GetComponent<EnvironmentControl>()) {
        control->SetFloorMaterial(floorMaterial);
        CreateObjects(*control, objects, side);
    } else {
        Engine::Log::Warning("The pattern " + instance.Name + " has no EnvironmentControl: it gets no props");
    }
    if (_enableSharedMesh) CreateSharedMeshObject(instance);
    return &instance;
}

void Environment::CreateObjects(const EnvironmentControl& control, const std::vector<EnvironmentObjects>& objects,
                                Side side) {
    for (const EnvironmentPoints& group : control.EnvironmentPoints) {
        if (!IsAllowed(group.PropType, side)) continue;
        const bool randomness =
            _randomlyRotateObjects && (group.PropType == PropType::Single || group.PropType == PropType::Group);
        for (const EnvironmentObjects& list : objects) {
            if (list.PropType == group.PropType) CreateObjectsForEnvironment(list, group, randomness);
        }
    }
}

bool Environment::IsAllowed(PropType type, Side side) {
    switch (side) {
    case Side::Left: return type != PropType::RightWall;
    case Side::Right: return type != PropType::LeftWall && type != PropType::FloorDecor;
    case Side::Edge: return true;
    }
    return true;
}

void Environment::CreateObjectsForEnvironment(const EnvironmentObjects& objects, const EnvironmentPoints& group,
                                              bool randomness) {
    // An empty list is the theme's fault, reported once per hand-out by the room: its points
    // stay bare.
    if (objects.Objects.empty()) return;
    std::vector<const Engine::Template*> templates;
    templates.reserve(objects.Objects.size());
    for (const Engine::Template& prop : objects.Objects) templates.push_back(&prop);
    _objectSelector.emplace(templates, &Engine::Random::Look());
    for (Engine::Transform* point : group.Points) {
        if (!point) continue;
        const Engine::Template* prop = _objectSelector->GetNonRepeatingRandomObject();
        if (!prop || !*prop) continue;
        if (randomness) AddRandomness(*point);
        Engine::Instantiate(*prop, point);
    }
}

void Environment::AddRandomness(Engine::Transform& point) {
    const int degrees = Engine::Random::Look().Range(0, 360);
    point.SetRotation(glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0.0f, 1.0f, 0.0f)));
    const float scale = point.LocalScale.y;
    point.LocalScale = glm::vec3(Engine::Random::Look().Range(scale - RANDOM_SCALE_RANGE, scale));
}

void Environment::ClearPoint(Engine::Transform* environmentPoint) {
    if (!environmentPoint) return;
    const std::vector<Engine::Transform*>& children = environmentPoint->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) Engine::GameObject::Destroy((*child)->Owner());
}

void Environment::ClearSide(bool isLeft) { ClearPoint(isLeft ? _sideEnvironmentPoint1 : _sideEnvironmentPoint2); }

void Environment::ClearEdge() { ClearPoint(_edgeEnvironmentPoint); }

void Environment::CreateSharedMeshObject(Engine::GameObject& instance) {
    std::vector<Engine::MeshRenderer*> renderers;
    CollectRenderers(instance.GetTransform(), renderers);
    // Into the instance's own space: the merged children sit at its origin, so that whatever
    // the instance's turn and scale the merged mesh lands where its sources were.
    const glm::mat4 toInstance = instance.GetTransform().WorldToLocal();
    std::vector<MaterialParts> filed;
    for (Engine::MeshRenderer* renderer : renderers) {
        Engine::GameObject& source = renderer->Owner();
        const std::shared_ptr<const Engine::Mesh>& mesh = renderer->SharedMesh();
        if (!mesh) {
            Engine::Log::Warning("MeshFilter on " + source.Name + " has no mesh assigned.");
            continue;
        }
        const std::vector<std::shared_ptr<Engine::Material>>& materials = renderer->SharedMaterials();
        const glm::mat4 bake = toInstance * source.GetTransform().LocalToWorld();
        for (int i = 0; i < mesh->SubMeshCount(); ++i) {
            if (i >= static_cast<int>(materials.size())) {
                Engine::Log::Warning(fmt::format("SubMesh index {} exceeds available materials count on {}.", i, source.Name));
                continue;
            }
            // The merged renderer repeats its texture once: each part brings its own repeat.
            FiledUnder(filed, materials[static_cast<std::size_t>(i)])
                .Parts.push_back({mesh, bake, i, renderer->MainTextureScale, renderer->MainTextureOffset});
        }
        // Switching the root off would hide the merged mesh with it.
        if (&source == &instance) {
            renderer->SetEnabled(false);
        } else {
            source.SetActive(false);
        }
    }

    Engine::GameObject& terrain = Engine::GameObject::Create(TERRAIN_MESH, &instance.GetTransform());
    for (MaterialParts& entry : filed) {
        NearestTheCorridorFirst(entry.Parts);
        Engine::GameObject& combined = Engine::GameObject::Create(entry.Material->Name + COMBINED_SUFFIX, &terrain.GetTransform());
        auto& renderer = combined.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(Engine::Mesh::Combine(entry.Parts));
        renderer.SetMaterial(entry.Material);
    }
}

} // namespace GamePlay::Map::Environment
