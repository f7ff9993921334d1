#pragma once
#include "engine/Scene/Component.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class b2Fixture;

namespace Engine {

// A collision volume on the ground plane (world x and z; height takes no part). Its size follows
// the object's scale through the hierarchy. An object with colliders but no `Rigidbody` is a
// static body that still follows its transform, unless an ancestor's rigid body is on when the
// collider switches on: then the collider rides on that body as one of its shapes (a sense or an
// aura on a child of an enemy), moved with it by the simulation, placed where its object sits
// below the body's object. Each collider keeps its own object's layer, trigger flag and
// contacts: they reach every enabled component of the collider's own object and of the other
// side, through the trigger and collision hooks, after the physics step.
// Authored fields (`IsTrigger`, `Center`, the sizes of the subclasses) are picked up before the
// next step; a query sees at once a collider whose transform (or an ancestor's) moved or was scaled.
// @warning Contact hooks run after the step, never inside it; a collider switched on, off or
// destroyed from one takes effect at once (its exits join the delivery).
class Collider : public Component {
public:
    /// Leaves the simulation (and hands out its exits) if the world still has it.
    ~Collider() override;

    /// A trigger volume reports overlaps (OnTrigger...) and never pushes anything.
    bool IsTrigger = false;
    /// Offset of the volume in the object's local space (scaled with the object).
    glm::vec3 Center{0.0f};

    /// The outline on the plane, in the body's frame: local x and local z of the object.
    struct Geometry {
        /// Most corners an outline has.
        static constexpr int MAX_VERTICES = 8;
        /// A circle (`CircleCenter`, `Radius`) or a convex polygon (`Vertices`).
        bool IsCircle = true;
        /// Centre of a circle.
        glm::vec2 CircleCenter{0.0f};
        /// Radius of a circle.
        float Radius = 0.0f;
        /// Corners of a polygon in use, counter-clockwise.
        int VertexCount = 0;
        /// Corners of a polygon.
        std::array<glm::vec2, MAX_VERTICES> Vertices{};
        bool operator==(const Geometry&) const = default;
    };
    /// Smallest half size kept for a volume scaled towards zero: the physics engine rejects
    /// degenerate shapes.
    static constexpr float MIN_EXTENT = 0.005f;

    /// The outline at the given world scale, in the collider's own frame.
    virtual Geometry ComputeGeometry(const glm::vec3& lossyScale) const = 0;

protected:
    // The authored sizes the outline is made from, besides `Center` (unused places 0). The world
    // measures the shape again only when these, `Center` or the scale differ from the last time.
    virtual glm::vec4 SizeInputs() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static Geometry Circle(const glm::vec2& center, float radius);
    static Geometry Box(const glm::vec2& center, const glm::vec2& halfExtents);
    glm::vec2 ScaledCenter(const glm::vec3& lossyScale) const;

private:
    friend class BodyRegistry;
    friend class ContactRecorder;
    friend class PhysicsWorld;
    friend class PoseSync;

    // What the outline was last measured from.
    struct MeasuredFrom {
        glm::vec3 Center{0.0f};
        glm::vec4 Size{0.0f};
        glm::vec3 Scale{0.0f};
        bool operator==(const MeasuredFrom&) const = default;
    };

    // Read by the world for every collider before every step: kept side by side.
    b2Fixture* _fixture = nullptr;
    // What the physics engine was last given, so that only real changes touch the fixture.
    int _filterLayer = 0;
    bool _appliedTrigger = false;
    MeasuredFrom _measuredFrom;
    // Where the collider sits in its body's frame and its scale, and what they were read from:
    // its transform relative to its body's object, composed from the local values between them,
    // and its body's scale. A collider riding on a moving body compares those each step instead
    // of reading its transform's world values, which move with its body.
    struct PlacedFrom {
        glm::vec3 Position{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 Scale{1.0f};
        glm::vec3 BodyScale{1.0f};
        bool operator==(const PlacedFrom&) const = default;
    };
    PlacedFrom _placedFrom;
    glm::vec2 _offset{0.0f};
    float _angle = 0.0f;
    glm::vec3 _lossyScale{1.0f};
    // Read only when the outline is measured again: after what every step compares.
    Geometry _appliedGeometry;
};

} // namespace Engine
