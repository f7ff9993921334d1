#pragma once
#include "GamePlay/Map/Environment/EnvironmentPoints.h"

#include "engine/Scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {
struct Material;
class MeshRenderer;
} // namespace Engine

namespace GamePlay::Map::Environment {

// Sits on the root of a decoration pattern: the pattern's ground, which takes the theme's terrain
// material, and its groups of prop anchors.
class EnvironmentControl : public Engine::Component {
public:
    // Renderers inside the pattern's tree that show its ground.
    std::vector<Engine::MeshRenderer*> FloorRenderers;
    // The pattern's prop anchors, group by group.
    std::vector<Map::Environment::EnvironmentPoints> EnvironmentPoints;

    // Every ground renderer draws with `material`.
    void SetFloorMaterial(const std::shared_ptr<Engine::Material>& material);
};

} // namespace GamePlay::Map::Environment
