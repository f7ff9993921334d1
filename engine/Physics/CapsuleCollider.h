#pragma once
#include "engine/Physics/Collider.h"

namespace Engine {

// A capsule. Standing upright (along y) it is a circle on the plane; lying along x or z it is a
// rounded bar.
class CapsuleCollider : public Collider {
public:
    /// The local axis a capsule lies along.
    enum class Axis { X, Y, Z };

    /// Radius of the caps, before scaling.
    float Radius = 0.5f;
    /// Full length from cap to cap, before scaling.
    float Height = 2.0f;
    /// The local axis it lies along.
    Axis Direction = Axis::Y;

    /// A circle when upright, a rounded bar of eight corners when lying.
    Geometry ComputeGeometry(const glm::vec3& lossyScale) const override;

protected:
    glm::vec4 SizeInputs() const override;

private:
    Geometry LyingCapsule(const glm::vec2& center, bool alongX, float halfLength, float radius) const;
};

} // namespace Engine
