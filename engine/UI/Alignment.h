#pragma once
#include <glm/glm.hpp>

namespace Engine {

/// Where text sits in its rectangle, or where a layout puts its block of children.
enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// The alignment as shares: x 0 left, 0.5 centre, 1 right; y 0 top, 0.5 middle, 1 bottom
/// (measured downward, as lines and layouts run from the top).
inline glm::vec2 AlignmentFactors(Alignment alignment) {
    int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

} // namespace Engine
