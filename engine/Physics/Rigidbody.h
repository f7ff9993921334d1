#pragma once
#include "engine/Scene/Component.h"

#include <glm/glm.hpp>
#include <optional>

class b2Body;

namespace Engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Makes the colliders of its own object a moving body: dynamic (pushed by contacts and forces)
// or kinematic (moved by its velocity only; no contacts with static bodies). The body moves on
// the plane; after each step its x and z are written back to the transform while the height and
// the tilt, and with `FixedRotation` the yaw, stay as the transform has them (a turning body adds
// its turn about the world's up).
// Authored fields are picked up before the next step, or at once by the calls below.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass = 1.0f;
    bool IsKinematic = false;
    bool FixedRotation = true;
    float LinearDamping = 0.0f;

    // Velocity on the plane; the y part is always 0 and ignored when set.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Pushes the body on the plane (the y part is ignored). Forces act over the next step; a body
    // that is not simulated yet keeps only impulses and velocity changes.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    b2Body* _body = nullptr;
    struct Settings {
        bool IsKinematic;
        bool FixedRotation;
        float LinearDamping;
        float Mass;
        bool operator==(const Settings&) const = default;
    };
    // The settings its body was last given; none before it is bound.
    std::optional<Settings> _applied;
    // The body of its object while one exists, driven by this component or not (a static body
    // while it is off, kept for colliders that stay on).
    b2Body* _host = nullptr;
    // Kept while no body simulates this object, and handed to the next body.
    glm::vec2 _velocity{0.0f};
};

} // namespace Engine
