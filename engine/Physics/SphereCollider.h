#pragma once
#include "engine/Physics/Collider.h"

namespace Engine {

// A sphere, which on the plane is a circle.
class SphereCollider : public Collider {
public:
    /// Radius before scaling.
    float Radius = 0.5f;

    /// The radius grows with the larger of the object's two plane scales.
    Geometry ComputeGeometry(const glm::vec3& lossyScale) const override;

protected:
    glm::vec4 SizeInputs() const override;
};

} // namespace Engine
