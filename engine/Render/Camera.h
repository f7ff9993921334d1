#pragma once
#include "engine/Scene/Component.h"

#include <glm/glm.hpp>

namespace Engine {

/// A point of view for the scene pass. Of the enabled cameras on active objects, the one with the
/// highest `Depth` draws (the first enabled wins a tie). It looks along its object's forward (+z)
/// with its up (+y), from the object's world position; scale is ignored.
class Camera : public Component {
public:
    /// Added by `GameObject::AddComponent`; it counts once enabled on an active object.
    Camera();
    ~Camera() override;

    /// Vertical field of view in degrees.
    float FieldOfView = 60.0f;
    /// Distance of the near clipping plane (above 0).
    float Near = 0.3f;
    /// Distance of the far clipping plane (beyond `Near`).
    float Far = 500.0f;
    /// What is behind everything when the scene has no active `Sky`.
    glm::vec4 ClearColour{0.19f, 0.30f, 0.47f, 1.0f};
    /// Among enabled cameras, the highest draws.
    float Depth = 0.0f;

    /// World to view, from the object's world position and rotation.
    glm::mat4 ViewMatrix() const;
    /// View to clip space for a frame of `aspect` (width / height).
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// The camera that draws now, or null when none is enabled.
    /// @warning Walks every enabled camera; keep the result for the frame rather than asking per object.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
