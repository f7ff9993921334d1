/*
 * Halves the scaled size because `Box` takes half extents: a size of 4 at scale 0.5 gives 1.
 */
#include "engine/Physics/BoxCollider.h"

namespace Engine {

Collider::Geometry BoxCollider::ComputeGeometry(const glm::vec3& lossyScale) const {
    return Box(ScaledCenter(lossyScale), glm::vec2(Size.x * lossyScale.x, Size.z * lossyScale.z) * 0.5f);
}

glm::vec4 BoxCollider::SizeInputs() const { return {Size, 0.0f}; }

} // namespace Engine
