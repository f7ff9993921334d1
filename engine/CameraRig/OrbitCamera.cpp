/*
 * Places the camera on its circle straight from the bearing, undamped, so `current`, `deltaTime`
 * and `snap` go unread.
 */
#include "engine/CameraRig/OrbitCamera.h"

#include <cmath>

namespace Engine {

glm::vec3 OrbitCamera::WorkOutPosition(const glm::vec3& target, const glm::vec3& current, float deltaTime,
                                       bool snap) {
    float bearing = glm::radians(HorizontalAxisValue);
    // At 90 degrees the offset is (-Radius, Height, 0).
    return target + glm::vec3(-Radius * std::sin(bearing), Height, -Radius * std::cos(bearing));
}

} // namespace Engine
