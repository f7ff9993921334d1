#include "engine/Render/Bounds.h"

namespace Engine {

Bounds Bounds::Transformed(const glm::mat4& transform) const {
    // The centre moves with the matrix; each world half-extent sums the local ones through the
    // matrix's absolute values, which is the box around all eight turned corners.
    const glm::vec3 centre = (Min + Max) * 0.5f;
    const glm::vec3 half = (Max - Min) * 0.5f;
    const glm::vec3 movedCentre = glm::vec3(transform * glm::vec4(centre, 1.0f));
    glm::vec3 movedHalf(0.0f);
    for (int column = 0; column < 3; ++column) movedHalf += glm::abs(glm::vec3(transform[column])) * half[column];
    return {movedCentre - movedHalf, movedCentre + movedHalf};
}

} // namespace Engine
