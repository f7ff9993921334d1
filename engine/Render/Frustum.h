#pragma once
#include "engine/Render/Bounds.h"

#include <glm/glm.hpp>

namespace Engine {

/// The planes of a view volume, taken from a world-to-clip matrix (perspective or
/// orthographic, GL's clip space), to tell what may show in it.
class Frustum {
public:
    /// The volume that `viewProjection` maps into clip space.
    explicit Frustum(const glm::mat4& viewProjection);
    /// Narrows the volume to its part inside `box`; only the first call counts, later ones are ignored.
    void Limit(const Bounds& box);

    /// False only when the box lies wholly outside one of the planes (a box near a corner may
    /// be kept though it does not show: it is drawn and clipped, never lost).
    bool Overlaps(const Bounds& box) const;
    /// Whether the box, swept along `sweep` (every point between it and it moved by `sweep`),
    /// may reach into the volume: what a shadow caster needs to throw its shadow in.
    bool OverlapsSwept(const Bounds& box, const glm::vec3& sweep) const;

private:
    // Each plane as (normal, distance), its inside where dot(normal, p) + distance >= 0: the
    // view's six, and a box's six once limited.
    glm::vec4 _planes[12];
    int _planeCount = 6;
};

} // namespace Engine
