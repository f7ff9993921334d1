#pragma once
#include <glm/glm.hpp>

namespace Engine {

class Collider;

// The closest collider a ray met. The point keeps the ray's height; the normal lies on the plane.
struct RaycastHit {
    /// The collider met.
    Engine::Collider* Collider = nullptr;
    /// Where the ray met it, at the ray's height.
    glm::vec3 Point{0.0f};
    /// The collider's outward normal there, on the plane.
    glm::vec3 Normal{0.0f};
    /// How far along the ray it was met.
    float Distance = 0.0f;
};

} // namespace Engine
