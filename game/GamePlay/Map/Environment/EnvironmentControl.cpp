/*
 * Hands one and the same material to each floor renderer of a pattern, passing over null entries
 * in the list.
 */
#include "GamePlay/Map/Environment/EnvironmentControl.h"

#include "engine/Render/MeshRenderer.h"

namespace GamePlay::Map::Environment {

void EnvironmentControl::SetFloorMaterial(const std::shared_ptr<Engine::Material>& material) {
    for (Engine::MeshRenderer* renderer : FloorRenderers) {
        if (renderer) renderer->SetMaterial(material);
    }
}

} // namespace GamePlay::Map::Environment
