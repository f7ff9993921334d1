#pragma once
#include "engine/CameraRig/VirtualCamera.h"

namespace Engine {

/// A free-look camera on a circle around its follow target: at `Height` above it, `Radius` away
/// on the ground plane, at the bearing of the horizontal axis. An axis value of 0 puts the camera
/// behind the target (toward -z) looking along +z; a positive value swings it so that its view
/// turns from +z toward +x, by that many degrees.
class OrbitCamera : public VirtualCamera {
public:
    /// The bearing in degrees; the game advances it to orbit.
    float HorizontalAxisValue = 0.0f;
    /// Distance from the target on the ground plane.
    float Radius = 7.0f;
    /// Height above the target.
    float Height = 4.0f;

protected:
    glm::vec3 WorkOutPosition(const glm::vec3& target, const glm::vec3& current, float deltaTime,
                              bool snap) override;
};

} // namespace Engine
