#pragma once
#include "engine/Scene/Component.h"

#include <array>
#include <glm/glm.hpp>

class b2Fixture;

namespace Engine {

// A collision volume on the ground plane (world x and z; height takes no part). Its size follows
// the object's scale through the hierarchy. An object with colliders but no `Rigidbody` is a
// static body that still follows its transform. Contacts reach every enabled component of both
// objects through the trigger and collision hooks, after the physics step.
// Authored fields (`IsTrigger`, `Center`, the sizes of the subclasses) are picked up before the
// next step; a query sees at once a collider whose transform (or an ancestor's) moved or was scaled.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger volume reports overlaps (OnTrigger...) and never pushes anything.
    bool IsTrigger = false;
    // Offset of the volume in the object's local space (scaled with the object).
    glm::vec3 Center{0.0f};

    // The outline on the plane, in the body's frame: local x and local z of the object.
    struct Geometry {
        static constexpr int MAX_VERTICES = 8;
        bool IsCircle = true;
        glm::vec2 CircleCenter{0.0f};
        float Radius = 0.0f;
        int VertexCount = 0;
        std::array<glm::vec2, MAX_VERTICES> Vertices{};
        bool operator==(const Geometry&) const = default;
    };
    // Smallest half size kept for a volume scaled towards zero: the physics engine rejects
    // degenerate shapes.
    static constexpr float MIN_EXTENT = 0.005f;

    virtual Geometry ComputeGeometry(const glm::vec3& lossyScale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static Geometry Circle(const glm::vec2& center, float radius);
    static Geometry Box(const glm::vec2& center, const glm::vec2& halfExtents);
    glm::vec2 ScaledCenter(const glm::vec3& lossyScale) const;

private:
    friend class PhysicsWorld;

    b2Fixture* _fixture = nullptr;
    // What the physics engine was last given, so that only real changes touch the fixture.
    int _filterLayer = 0;
    Geometry _appliedGeometry;
};

} // namespace Engine
