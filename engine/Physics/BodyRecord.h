#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class b2Body;

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What the physics world keeps of one simulated body: the object it stands for, its Box2D body,
// the colliders that make its shapes, and the pose the two sides last agreed on.
struct BodyRecord {
    // Where a body stands on the plane. Box2D turns counter-clockwise from +x toward +z, a yaw
    // turns +z toward +x, so the angle is the negated yaw.
    struct Pose {
        /// Place on the plane and turn, in Box2D's sense.
        float X = 0, Z = 0, Angle = 0;
        bool operator==(const Pose&) const = default;
    };

    /// The pose a transform gives its body.
    static Pose PoseOf(const Transform& transform);
    /// The record a Box2D body was made for.
    static BodyRecord* Of(b2Body* body);

    /// The object the body stands for.
    GameObject* Object = nullptr;
    /// Its Box2D body.
    b2Body* Body = nullptr;
    /// Set while its object's rigid body is on and drives the body.
    Rigidbody* Rigid = nullptr;
    /// Its object's colliders and those of descendants that ride on it.
    std::vector<Collider*> Colliders;
    /// The pose the simulation was last given or gave back.
    Pose Synced;
    /// Place in the list of bodies, for removal without a search.
    size_t Index = 0;
};

} // namespace Engine
