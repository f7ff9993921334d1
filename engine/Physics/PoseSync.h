#pragma once
#include "engine/Physics/Collider.h"

#include <cstddef>

namespace Engine {

class BodyRegistry;
struct BodyRecord;

// Keeps the simulation and the transforms in agreement. Before a step it hands each body what
// changed since the last one: its pose when its transform's `WorldVersion()` moved, its
// colliders' layers, trigger flags and shapes, and its rigid body's settings; a query first hands
// over only the poses of bodies that moved. After a step it writes the moving bodies' poses back
// to their transforms. A shape is measured again only when what it is made from changed: its
// authored sizes, its scale, or where it sits on its body.
class PoseSync {
public:
    /// Syncs the bodies of `bodies`, which must outlive it.
    explicit PoseSync(BodyRegistry& bodies);

    /// Brings every body up to date, before a step.
    /// @warning Visits every body and every collider: once per step, not before every query.
    void SyncAll();
    /// Hands over the poses of the bodies whose transforms moved since they were last handed one.
    /// @warning Asks every body's transform for its version (a few compares each).
    void SyncMoved();
    /// Writes the x and z of every moving body back to its transform, and its yaw when it turned.
    void PullBack();
    /// Gives the collider its fixture on the body, placed and measured.
    /// @warning Not while the simulation steps (Box2D is locked then).
    void CreateFixture(BodyRecord& record, Collider& collider);
    /// How many bodies were handed a pose or a new shape or layer since the last call.
    size_t TakeSyncedCount();

private:
    // Hands the body its pose when its transform's version moved since the last hand-over;
    // `everything` brings its settings and its colliders up to date too (before a step).
    void SyncBody(BodyRecord& record, bool everything);
    bool SyncCollider(BodyRecord& record, Collider& collider, const glm::vec3* scaled, bool& refiltered);
    static Collider::PlacedFrom Relative(const BodyRecord& record, const Collider& collider, const glm::vec3& bodyScale);
    static bool Place(Collider& collider, const Collider::PlacedFrom& from);
    static Collider::Geometry Placed(const Collider& collider, Collider::Geometry geometry);

    BodyRegistry& _bodies;
    size_t _synced = 0;
};

} // namespace Engine
