#pragma once
#include "engine/Scene/Component.h"

#include <glm/glm.hpp>
#include <optional>

class b2Body;

namespace Engine {

/// How `Rigidbody::AddForce` reads its vector: a force or an acceleration over the next step, or
/// an impulse or a change of velocity at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Makes the colliders of its own object a moving body: dynamic (pushed by contacts and forces)
// or kinematic (moved by its velocity only; no contacts with static bodies). The body moves on
// the plane; after each step its x and z are written back to the transform while the height and
// the tilt, and with `FixedRotation` the yaw, stay as the transform has them (a turning body adds
// its turn about the world's up).
// Authored fields are picked up before the next step, or at once by the calls below.
class Rigidbody : public Component {
public:
    /// Lets go of its body if the world still has it.
    ~Rigidbody() override;

    /// The least mass a body is simulated with; a lighter (or negative) `Mass` counts as this.
    static constexpr float MIN_MASS = 0.0001f;

    /// How heavy the body is.
    float Mass = 1.0f;
    /// Moved by its velocity only, never pushed.
    bool IsKinematic = false;
    /// Contacts never turn it; its yaw stays as its transform has it.
    bool FixedRotation = true;
    /// How fast it slows down by itself.
    float LinearDamping = 0.0f;

    /// Velocity on the plane; the y part is always 0.
    glm::vec3 Velocity() const;
    /// Sets the velocity on the plane; the y part is ignored.
    void SetVelocity(const glm::vec3& velocity);
    /// Pushes the body on the plane (the y part is ignored). Forces act over the next step; a body
    /// that is not simulated yet keeps only impulses and velocity changes.
    /// @warning Hands the body its changed settings first, so that a new mass counts.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BodyRegistry;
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
