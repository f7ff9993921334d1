#pragma once
#include <glm/glm.hpp>

namespace Engine {

/// An axis-aligned box, in whatever space its user says.
struct Bounds {
    /// The corner of the smallest coordinates.
    glm::vec3 Min{0.0f};
    /// The corner of the largest coordinates.
    glm::vec3 Max{0.0f};

    /// The box around this one and `other`.
    Bounds Union(const Bounds& other) const { return {glm::min(Min, other.Min), glm::max(Max, other.Max)}; }
    /// The box around this one after `transform` (a box of the box's turned corners).
    Bounds Transformed(const glm::mat4& transform) const;
};

} // namespace Engine
