/*
 * Flattens a capsule onto the ground plane: an upright one gives a circle, a lying one an octagon,
 * or a circle when too short. The axis decides which scale stretches the length and which the
 * radius. Lying outlines are built along x and swapped over for z.
 */
#include "engine/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Engine {

Collider::Geometry CapsuleCollider::ComputeGeometry(const glm::vec3& lossyScale) const {
    glm::vec2 center = ScaledCenter(lossyScale);
    float scaleX = std::abs(lossyScale.x);
    float scaleZ = std::abs(lossyScale.z);
    switch (Direction) {
    case Axis::X:
        return LyingCapsule(center, true, Height * 0.5f * scaleX, Radius * scaleZ);
    case Axis::Z:
        return LyingCapsule(center, false, Height * 0.5f * scaleZ, Radius * scaleX);
    case Axis::Y:
    default:
        // A circle cannot stretch unevenly, so the larger scale wins: radius 0.5 at scales 1 and 3
        // gives 1.5.
        return Circle(center, Radius * std::max(scaleX, scaleZ));
    }
}

Collider::Geometry CapsuleCollider::LyingCapsule(const glm::vec2& center, bool alongX, float halfLength,
                                                 float radius) const {
    radius = std::max(std::abs(radius), MIN_EXTENT);
    // The straight part between the two cap centres; a capsule shorter than its width is a circle.
    float segment = std::max(halfLength - radius, 0.0f);
    if (segment <= MIN_EXTENT) return Circle(center, radius);

    // Eight vertices at most: each cap is four points on its half circle, 60 degrees apart.
    Geometry geometry;
    geometry.IsCircle = false;
    geometry.VertexCount = Geometry::MAX_VERTICES;
    const float step = glm::pi<float>() / 3.0f;
    for (int i = 0; i < 4; ++i) {
        // Runs through -90, -30, 30 and 90 degrees, the cap facing +x.
        float angle = -glm::half_pi<float>() + step * static_cast<float>(i);
        glm::vec2 rim{std::cos(angle) * radius, std::sin(angle) * radius};
        geometry.Vertices[i] = glm::vec2(segment, 0.0f) + rim;
        // Negating the rim turns the cap by half a circle, so the corners carry on around the
        // outline in the same direction.
        geometry.Vertices[i + 4] = glm::vec2(-segment, 0.0f) - rim;
    }
    for (auto& vertex : geometry.Vertices) {
        // Swapped before the centre is added, which is already in its final axes.
        if (!alongX) vertex = glm::vec2(vertex.y, vertex.x);
        vertex += center;
    }
    return geometry;
}

glm::vec4 CapsuleCollider::SizeInputs() const { return {Radius, Height, static_cast<float>(Direction), 0.0f}; }

} // namespace Engine
