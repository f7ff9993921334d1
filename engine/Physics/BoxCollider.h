#pragma once
#include "engine/Physics/Collider.h"

namespace Engine {

// A box, upright on the plane and turned with the object's yaw.
class BoxCollider : public Collider {
public:
    /// Full size in the object's local space, before scaling.
    glm::vec3 Size{1.0f};

    /// A rectangle of the size's x and z, scaled.
    Geometry ComputeGeometry(const glm::vec3& lossyScale) const override;

protected:
    glm::vec4 SizeInputs() const override;
};

} // namespace Engine
