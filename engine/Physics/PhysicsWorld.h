#pragma once
#include "engine/App/FrameSystem.h"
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
//   1. transforms, sizes, layers and body settings are handed to the simulation (static bodies
//      follow their transforms too);
//   2. the simulation steps; contacts are only recorded meanwhile;
//   3. moving bodies write their x and z back to their transforms;
//   4. the recorded contacts reach both objects: enter, stay (every step, with normal and
//      points), exit. An object switched off gives its exits to the side still active; exits
//      recorded in the step reach both sides even if a handler switches one of them off.
class PhysicsWorld : public IFrameSystem {
public:
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;
    // Longest ray a query casts; longer requests (or infinity) are cut to it.
    static constexpr float MAX_RAY_DISTANCE = 100000.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();
    static bool HasCurrent();

    void OnFixedStep(float step) override;

    // The collision matrix: layers 0..31, every pair touching unless ignored. Starts from
    // `Physics::DefaultIgnoredLayerPairs()`.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Hands transforms, sizes, layers and settings to the simulation now (done before every step
    // and every query).
    void SyncTransforms();

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit);
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, uint32_t layerMask);

private:
    friend class Collider;
    friend class Rigidbody;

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
