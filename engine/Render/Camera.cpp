/*
 * Keeps enabled cameras in a shared registry, picks the one that draws and builds its left-handed
 * view and GL-style projection matrices.
 */
#include "engine/Render/Camera.h"

#include "engine/Render/RenderRegistry.h"
#include "engine/Scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine {

Camera::Camera() = default;

// A camera destroyed while still registered would leave `Main` a dangling pointer.
Camera::~Camera() { RenderRegistry::Cameras().Remove(this); }

void Camera::OnEnable() { RenderRegistry::Cameras().Add(this); }

void Camera::OnDisable() { RenderRegistry::Cameras().Remove(this); }

glm::mat4 Camera::ViewMatrix() const {
    const glm::mat4 world = GetTransform().LocalToWorld();
    const glm::vec3 position(world[3]);
    const glm::vec3 forward = glm::normalize(glm::vec3(world[2]));
    const glm::vec3 up = glm::normalize(glm::vec3(world[1]));
    // x right, y up, z forward is a left-handed frame.
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float nearPlane = std::max(Near, 1e-4f);
    // Keeps the far plane beyond the near one, so the depth range is not zero: Near 5 and Far 2
    // give planes at 5 and 5.005.
    const float farPlane = std::max(Far, nearPlane * 1.001f);
    const float fov = glm::radians(std::clamp(FieldOfView, 1.0f, 179.0f));
    return glm::perspectiveLH_NO(fov, aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* camera : RenderRegistry::Cameras().Items()) {
        if (!best || camera->Depth > best->Depth) best = camera;
    }
    return best;
}

} // namespace Engine
