/*
 * Measures a sphere as a circle on the x-z plane: scales of (2, 9, -3) turn a radius of 0.5 into
 * 1.5.
 */
#include "engine/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Collider::Geometry SphereCollider::ComputeGeometry(const glm::vec3& lossyScale) const {
    float scale = std::max(std::abs(lossyScale.x), std::abs(lossyScale.z));
    return Circle(ScaledCenter(lossyScale), Radius * scale);
}

glm::vec4 SphereCollider::SizeInputs() const { return {Radius, 0.0f, 0.0f, 0.0f}; }

} // namespace Engine
