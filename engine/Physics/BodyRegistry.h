#pragma once
#include "engine/Physics/BodyRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Fixture;
class b2World;

namespace Engine {

// The bodies of the physics world: which object each stands for, made when the first collider
// of a body switches on and gone with the last one, and the rigid body's settings and mass on
// each. Beside the list of bodies it keeps, in the same order, each body's transform and the
// version of it the simulation was last handed, so that asking all of them is one walk through
// memory.
class BodyRegistry {
public:
    /// One body's transform and the version of it the simulation was last handed.
    struct TransformWatch {
        /// The transform of the body's object.
        const Transform* Node = nullptr;
        /// Its `WorldVersion()` when the simulation was last handed its pose.
        std::uint64_t Version = 0;
    };

    /// Keeps its bodies in `world`, which must outlive it.
    explicit BodyRegistry(b2World& world);

    /// Every body, in no particular order; `Watches()[i]` watches the transform of `Bodies()[i]`.
    const std::vector<std::unique_ptr<BodyRecord>>& Bodies() const { return _bodies; }
    /// See `Bodies`.
    std::vector<TransformWatch>& Watches() { return _watches; }

    /// The collider a Box2D fixture was made for.
    static Collider* ColliderOf(b2Fixture* fixture);
    /// The object whose body a collider of `object` belongs to: its own, unless it has no rigid
    /// body and the nearest ancestor with one has it on.
    static GameObject& HostOf(GameObject& object);
    /// The body of an object, reached through its rigid body or any of its own colliders in the
    /// simulation; null when it has none.
    /// @warning Walks the object's components: for attaching, not for every step.
    static BodyRecord* FindBody(const GameObject& object);

    /// A static body standing where the object stands, driven by its rigid body when that is on.
    BodyRecord& CreateBody(GameObject& object);
    /// Takes the body out of the simulation and frees its record.
    /// @warning Its fixtures must be gone (or go with it) and nothing may hold the record after.
    void DestroyBody(BodyRecord& record);
    /// The rigid body drives the body from now on.
    void Bind(BodyRecord& record, Rigidbody& rigidbody);
    /// The rigid body lets go of the body, keeping its velocity for the next one.
    void Unbind(BodyRecord& record);
    /// Hands the body its rigid body's settings when they changed since it was last handed them.
    void ApplySettings(BodyRecord& record);
    /// The shapes give the centre and the spread of the mass; the rigid body gives its amount.
    void ApplyMass(BodyRecord& record);
    /// Pairs already touching on the layers `affected` names are judged again at the next step.
    void Refilter(bool (*affected)(int layer, int a, int b), int a, int b);

private:
    // A spare record made fresh, or a new one.
    std::unique_ptr<BodyRecord> TakeRecord();

    b2World& _world;
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::vector<TransformWatch> _watches;
    // Records of destroyed bodies, kept for the next body: a pooled object switched on again
    // makes its body without touching the heap.
    std::vector<std::unique_ptr<BodyRecord>> _spare;
};

} // namespace Engine
