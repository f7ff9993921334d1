#include "engine/CameraRig/CameraPose.h"

#include "engine/Scene/Transform.h"

#include <cmath>

namespace Engine {

glm::quat CameraPose::LookRotation(const glm::vec3& direction, const glm::quat& fallback) {
    float length = glm::length(direction);
    if (!(length > 1e-6f)) return fallback;
    glm::vec3 forward = direction / length;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Straight down (a top view) has no horizon to keep level: keep the world's forward on top.
    if (std::abs(glm::dot(forward, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, forward.y < 0 ? 1.0f : -1.0f);
    glm::vec3 right = glm::normalize(glm::cross(up, forward));
    glm::vec3 trueUp = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

CameraPose CameraPose::Blend(const CameraPose& from, const CameraPose& to, float t) {
    return CameraPose{glm::mix(from.Position, to.Position, t), glm::slerp(from.Rotation, to.Rotation, t)};
}

// The camera rig's only reads and writes of transforms.
CameraPose CameraPose::Of(const Transform& transform) { return CameraPose{transform.Position(), transform.Rotation()}; }

void CameraPose::WriteTo(Transform& transform) const {
    transform.SetPosition(Position);
    transform.SetRotation(Rotation);
}

} // namespace Engine
