#include "engine/Render/Frustum.h"

#include <algorithm>

namespace Engine {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // A clip-space point is inside while -w <= x, y, z <= w; each bound is a row of the matrix
    // added to or taken from its last row.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[axis * 2] = rows[3] + rows[axis];
        _planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

void Frustum::Limit(const Bounds& box) {
    if (_planeCount > 6) return;
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 normal(0.0f);
        normal[axis] = 1.0f;
        _planes[_planeCount++] = glm::vec4(normal, -box.Min[axis]);
        _planes[_planeCount++] = glm::vec4(-normal, box.Max[axis]);
    }
}

bool Frustum::Overlaps(const Bounds& box) const { return OverlapsSwept(box, glm::vec3(0.0f)); }

bool Frustum::OverlapsSwept(const Bounds& box, const glm::vec3& sweep) const {
    // The box moves from t = 0 to t = 1; each plane keeps a span of t in which the box's corner
    // farthest along its normal is inside. The swept box may reach in only where all spans meet.
    float from = 0.0f, to = 1.0f;
    for (int i = 0; i < _planeCount; ++i) {
        const glm::vec4& plane = _planes[i];
        const glm::vec3 normal(plane);
        const glm::vec3 farthest = glm::mix(box.Min, box.Max, glm::step(glm::vec3(0.0f), normal));
        const float distance = glm::dot(normal, farthest) + plane.w;
        const float along = glm::dot(normal, sweep);
        if (along == 0.0f) {
            if (distance < 0.0f) return false;
            continue;
        }
        const float crossing = -distance / along;
        if (along > 0.0f) from = std::max(from, crossing);
        else to = std::min(to, crossing);
        if (from > to) return false;
    }
    return true;
}

} // namespace Engine
