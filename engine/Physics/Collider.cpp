/*
 * Tells the current physics world when a collider switches on, switches off or is destroyed, and
 * builds the outlines subclasses share. Without a current world these hooks do nothing.
 */
#include "engine/Physics/Collider.h"

#include "engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Collider::~Collider() {
    // A collider without a fixture has nothing to detach.
    if (_fixture && PhysicsWorld::HasCurrent()) PhysicsWorld::Current().Detach(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld::HasCurrent()) PhysicsWorld::Current().Attach(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld::HasCurrent()) PhysicsWorld::Current().Detach(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld::HasCurrent()) PhysicsWorld::Current().Forget(*this);
}

Collider::Geometry Collider::Circle(const glm::vec2& center, float radius) {
    Geometry geometry;
    geometry.IsCircle = true;
    geometry.CircleCenter = center;
    geometry.Radius = std::max(std::abs(radius), MIN_EXTENT);
    return geometry;
}

Collider::Geometry Collider::Box(const glm::vec2& center, const glm::vec2& halfExtents) {
    // Dropping the sign keeps the corners below counter-clockwise under a mirroring scale: half
    // extents of (-2, 0) become (2, 0.005).
    glm::vec2 half = glm::max(glm::abs(halfExtents), glm::vec2(MIN_EXTENT));
    Geometry geometry;
    geometry.IsCircle = false;
    geometry.VertexCount = 4;
    geometry.Vertices[0] = center + glm::vec2(-half.x, -half.y);
    geometry.Vertices[1] = center + glm::vec2(half.x, -half.y);
    geometry.Vertices[2] = center + glm::vec2(half.x, half.y);
    geometry.Vertices[3] = center + glm::vec2(-half.x, half.y);
    return geometry;
}

glm::vec2 Collider::ScaledCenter(const glm::vec3& lossyScale) const {
    // The sign of the scale is kept here, so mirroring moves the volume to the other side: 2 at
    // scale -1 gives -2.
    return {Center.x * lossyScale.x, Center.z * lossyScale.z};
}

} // namespace Engine
