/*
 * Keeps enabled lights in a shared registry, offers the first of them and derives its direction
 * from the object's matrix.
 */
#include "engine/Render/DirectionalLight.h"

#include "engine/Render/RenderRegistry.h"
#include "engine/Scene/Transform.h"

namespace Engine {

DirectionalLight::DirectionalLight() = default;

DirectionalLight::~DirectionalLight() { RenderRegistry::Lights().Remove(this); }

void DirectionalLight::OnEnable() { RenderRegistry::Lights().Add(this); }

void DirectionalLight::OnDisable() { RenderRegistry::Lights().Remove(this); }

glm::vec3 DirectionalLight::Direction() const {
    const glm::vec3 forward(GetTransform().LocalToWorld()[2]);
    const float length = glm::length(forward);
    // An object scaled to zero has no forward axis to divide by; the light then shines straight
    // down.
    return length > 0 ? forward / length : glm::vec3(0, -1, 0);
}

DirectionalLight* DirectionalLight::Main() {
    const auto& lights = RenderRegistry::Lights().Items();
    return lights.empty() ? nullptr : lights.front();
}

} // namespace Engine
