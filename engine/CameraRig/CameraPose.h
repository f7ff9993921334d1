#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class Transform;

/// Where a camera stands and where it looks, in world space.
struct CameraPose {
    /// Where it stands.
    glm::vec3 Position{0.0f};
    /// Which way it faces: its +z looks ahead, its +y is up.
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};

    /// The rotation that turns +z toward `direction` with +y as near to up as it can be; looking
    /// straight down or up, +z of the world becomes the top of the view. A zero direction gives
    /// `fallback`.
    static glm::quat LookRotation(const glm::vec3& direction, const glm::quat& fallback);
    /// `from` moved toward `to` by `t` (0 to 1): position along the line, rotation along the arc.
    static CameraPose Blend(const CameraPose& from, const CameraPose& to, float t);
    /// The pose a transform has now.
    static CameraPose Of(const Transform& transform);
    /// Moves and turns `transform` to this pose (world space).
    void WriteTo(Transform& transform) const;
};

} // namespace Engine
