#pragma once
#include "engine/CameraRig/VirtualCamera.h"

#include <glm/glm.hpp>

namespace Engine {

/// A camera that trails its follow target at a fixed offset in world axes (it keeps its bearing
/// when the target turns, so the joystick's directions stay those of the screen) and aims at its
/// look-at target.
class FollowCamera : public VirtualCamera {
public:
    /// The wanted position relative to the follow target, in world axes.
    glm::vec3 FollowOffset{0.0f, 6.0f, -5.0f};
    /// Per world axis, the seconds the camera takes to close most (99 %) of a gap to its wanted
    /// position; 0 holds it rigidly there.
    glm::vec3 Damping{0.5f, 0.5f, 0.5f};

protected:
    glm::vec3 WorkOutPosition(const glm::vec3& target, const glm::vec3& current, float deltaTime,
                              bool snap) override;
};

} // namespace Engine
