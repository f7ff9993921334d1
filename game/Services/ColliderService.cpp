/*
 * Builds the query box from the object's local scale and position and passes no rotation; a local
 * scale of 1 gives half extents of 0.4, a box 0.8 wide.
 */
#include "Services/ColliderService.h"

#include "engine/Physics/Physics.h"

namespace Services {

std::vector<Engine::Collider*> ColliderService::CollidersAround(Engine::GameObject& object) {
    const Engine::Transform& transform = object.GetTransform();
    glm::vec3 halfExtents = transform.LocalScale / SCALE_TO_HALF_EXTENTS;
    return Engine::Physics::OverlapBox(transform.Position(), halfExtents, Engine::Physics::ALL_LAYERS);
}

} // namespace Services
