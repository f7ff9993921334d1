#pragma once
#include "engine/Core/FrameSystem.h"
#include "engine/Physics/RaycastHit.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;

// The physics of the ground plane: world x and z are the simulation's plane, height stays on the
// transforms. Gravity is zero and bodies never sleep. One world exists at a time; its owner
// registers it with the application (`AddSystem`), and it steps in every fixed step:
//   1. every body is handed what changed since the last step (`PoseSync`): its pose when its
//      transform's `WorldVersion()` moved since it was last handed one (by this sync, a query's
//      or the write-back of step 3), its colliders' layers and trigger flags, their shapes when
//      what they are made from changed (sizes, centre, scale, place on the body), and its rigid
//      body's settings (static bodies follow their transforms too). A collider riding on an
//      ancestor's body moves with that body and is never placed on its own;
//   2. the simulation steps; contacts are only recorded meanwhile (`ContactRecorder`), in buffers
//      kept from step to step;
//   3. moving bodies write their x and z back to their transforms (and their yaw, when they turn);
//   4. the recorded contacts reach both objects (`ContactDelivery`): enter, stay (every step, with
//      normal and points), exit. An object switched off gives its exits to the side still active;
//      exits recorded in the step reach both sides even if a handler switches one of them off.
// The bodies themselves, made and freed as colliders come and go, are kept by `BodyRegistry`.
// The first query of each part of the frame (the fixed steps, the update, the late update, and
// whatever runs after them) first hands over the pose of every body whose transform moved, so it
// sees what game code placed before it; finding those asks every body's transform for its
// version (a few compares each), and a body handed its pose there is not handed it again by the
// step. Later queries of the same part reuse that sync: a hundred objects that each
// cast a ray cost a hundred rays, not a hundred walks over every body. A caller that places an
// object and must query against it in the same part calls `SyncTransforms` first. A steady step
// allocates nothing on the heap.
// @warning Contact handlers and anything else that runs inside `OnFixedStep` must not step the
// world again; changes to colliders and rigid bodies asked for while the simulation is locked
// wait until it is not.
class PhysicsWorld : public IFrameSystem {
public:
    /// Velocity iterations of every step.
    static constexpr int VELOCITY_ITERATIONS = 8;
    /// Position iterations of every step.
    static constexpr int POSITION_ITERATIONS = 3;
    /// Longest ray a query casts; longer requests (or infinity) are cut to it.
    static constexpr float MAX_RAY_DISTANCE = 100000.0f;

    /// Creates the world and makes it the running one.
    /// @warning Throws std::logic_error while another world exists.
    PhysicsWorld();
    /// Leaves the colliders and rigid bodies that outlive it pointing at nothing, and leaves the
    /// application's loop.
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The running world.
    /// @warning Throws std::logic_error when none is running; ask `HasCurrent` first.
    static PhysicsWorld& Current();
    /// True while a world exists.
    static bool HasCurrent();

    /// One step of the simulation and the dispatch of its contacts (see above).
    /// @warning Runs game code (the contact handlers); never call it from inside one of them.
    void OnFixedStep(float step) override;
    /// The frame's input phase: the next query syncs moved bodies again.
    void OnInput() override;
    /// After the components' updates: the next query syncs moved bodies again.
    void OnUpdate() override;
    /// After the components' late updates: the next query syncs moved bodies again.
    void OnLateUpdate() override;

    /// The phases a world joins the frame loop for: `AddSystem(world, PhysicsWorld::PHASES)`.
    static constexpr FramePhases PHASES{FramePhase::Input, FramePhase::FixedStep, FramePhase::Update,
                                        FramePhase::LateUpdate};
    /// `PHASES`, which `AddSystem(world)` joins.
    FramePhases Phases() const override { return PHASES; }

    /// Same as `Physics::IgnoreLayerCollision`: the collision matrix is the installed one, shared
    /// by every world.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// Same as `Physics::GetIgnoreLayerCollision`.
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    /// Hands every transform, size, layer and setting to the simulation now (done before every
    /// step); queries that follow see every placement made so far.
    /// @warning It visits every body: call it after placing objects that a query of the same part
    /// of the frame must find, not before every query.
    void SyncTransforms();

    /// How many bodies were handed a pose placed by game code (or a new shape or layer) for the
    /// last step: by the step itself or by the queries before it. Each counts once however often
    /// it was queried against; bodies that only the simulation moved count none.
    size_t BodiesSyncedForLastStep() const;
    /// How many pairs of colliders touch now.
    size_t TouchingPairCount() const;

    /// See `Physics::Raycast`.
    /// @warning The first query of a part of the frame pays the walk over every body's version
    /// (see above); each ray then costs what Box2D's tree walk costs.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit);
    /// See `Physics::OverlapBox`.
    /// @warning Allocates the list it returns.
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, uint32_t layerMask);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Physics;

    // The collision matrix changed: touching pairs are judged again at the next step.
    void RefilterAll();
    void RefilterLayers(int layerA, int layerB);
    // Hands over the bodies whose transforms moved since the last sync, once per part of the
    // frame (before a query).
    void SyncMovedBodies();
    // The next query syncs again: game code may have moved objects since.
    void ExpireQuerySync();

    void Attach(Collider& collider);
    void Detach(Collider& collider);
    // The collider is being destroyed.
    void Forget(Collider& collider);
    void Attach(Rigidbody& rigidbody);
    void Detach(Rigidbody& rigidbody);
    void ApplySettings(Rigidbody& rigidbody);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
