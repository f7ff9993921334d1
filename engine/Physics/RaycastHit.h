#pragma once
#include <glm/glm.hpp>

namespace Engine {

class Collider;

// The closest collider a ray met. The point keeps the ray's height; the normal lies on the plane.
struct RaycastHit {
    Engine::Collider* Collider = nullptr;
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    float Distance = 0.0f;
};

} // namespace Engine
