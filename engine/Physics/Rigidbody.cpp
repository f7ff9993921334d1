/*
 * Carries velocity and pushes between a component and its Box2D body, which it gains or loses
 * through the current physics world as it is enabled and disabled. While `_body` is null, velocity
 * is read from `_velocity`; once there is a body, its own velocity is the answer. World z travels
 * as Box2D's y in both directions.
 */
#include "engine/Physics/Rigidbody.h"

#include "engine/Physics/PhysicsWorld.h"

#include <box2d/b2_body.h>

#include <algorithm>

namespace Engine {

Rigidbody::~Rigidbody() {
    if (_body && PhysicsWorld::HasCurrent()) PhysicsWorld::Current().Detach(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld::HasCurrent()) PhysicsWorld::Current().Attach(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld::HasCurrent()) PhysicsWorld::Current().Detach(*this);
}

glm::vec3 Rigidbody::Velocity() const {
    if (!_body) return {_velocity.x, 0.0f, _velocity.y};
    b2Vec2 velocity = _body->GetLinearVelocity();
    return {velocity.x, 0.0f, velocity.y};
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    _velocity = {velocity.x, velocity.z};
    if (_body) _body->SetLinearVelocity(b2Vec2(velocity.x, velocity.z));
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_body && PhysicsWorld::HasCurrent()) PhysicsWorld::Current().ApplySettings(*this);
    b2Vec2 planar(force.x, force.z);
    // Keeps the division below away from zero and negative masses. An impulse of 6 on a `Mass` of
    // 2 adds 3 to the kept velocity.
    float mass = std::max(Mass, MIN_MASS);
    if (!_body) {
        // Without a step to act over, only the instant kinds change anything.
        if (mode == ForceMode::Impulse) _velocity += glm::vec2(planar.x, planar.y) / mass;
        if (mode == ForceMode::VelocityChange) _velocity += glm::vec2(planar.x, planar.y);
        return;
    }
    switch (mode) {
    case ForceMode::Force: _body->ApplyForceToCenter(planar, true); break;
    // Scaling by the body's mass cancels it out again, so heavy and light bodies gain the same
    // speed.
    case ForceMode::Acceleration: _body->ApplyForceToCenter(_body->GetMass() * planar, true); break;
    case ForceMode::Impulse: _body->ApplyLinearImpulseToCenter(planar, true); break;
    case ForceMode::VelocityChange: _body->SetLinearVelocity(_body->GetLinearVelocity() + planar); break;
    }
}

} // namespace Engine
