/*
 * Turns a transform into a pose on the plane, and gets from a Box2D body to its record through the
 * user data pointer.
 */
#include "engine/Physics/BodyRecord.h"

#include "engine/Scene/Transform.h"

#include <box2d/b2_body.h>

#include <cmath>

namespace Engine {

BodyRecord::Pose BodyRecord::PoseOf(const Transform& transform) {
    const glm::vec3 position = transform.Position();
    const glm::vec3 forward = transform.Rotation() * glm::vec3(0, 0, 1);
    // A forward axis pointing straight up or down has no heading, so its yaw counts as 0.
    const float yaw = (forward.x == 0 && forward.z == 0) ? 0.0f : std::atan2(forward.x, forward.z);
    return {position.x, position.z, -yaw};
}

BodyRecord* BodyRecord::Of(b2Body* body) { return reinterpret_cast<BodyRecord*>(body->GetUserData().pointer); }

} // namespace Engine
