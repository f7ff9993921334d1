/*
 * Sets the body's velocity along its heading on each physics step and mirrors that heading when it
 * hits something blocking. Both collision handlers end in Reflect, which changes only the rotation
 * and position; the next step's MovementLogic turns the new heading into velocity.
 */
#include "GamePlay/Entities/Enemies/Move/MoveForward.h"

#include "Audio/IAudioManager.h"

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <cmath>

namespace GamePlay::Entities::Enemies::Move {

namespace {
constexpr float MIN_PLANE_LENGTH = 1e-6f;
}

glm::quat MoveForward::LookRotation(const glm::vec3& direction, const glm::quat& fallback) {
    // The limit is compared with a squared length, so directions shorter than 0.001 on the plane
    // count as none.
    if (direction.x * direction.x + direction.z * direction.z < MIN_PLANE_LENGTH) return fallback;
    // The angle is measured from +Z toward +X: (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90.
    return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

void MoveForward::OnStart() {
    BaseMove::OnStart();
    _rigidbody = Owner().GetComponent<Engine::Rigidbody>();
    if (!_rigidbody) Engine::Log::Error("Enemy mover on '" + Owner().Name + "' has no rigid body: it cannot move");
}

void MoveForward::FixedUpdate() { MovementLogic(); }

void MoveForward::MovementLogic() {
    if (auto* body = _rigidbody.Get()) body->SetVelocity(GetTransform().Forward() * Speed());
}

bool MoveForward::IsBlocking(const Engine::Collider& other) const {
    return Engine::Physics::LayerInMask(other.Owner().Layer(), BlockLayerMask());
}

void MoveForward::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.Other && IsBlocking(*collision.Other)) Reflect(collision);
}

void MoveForward::OnCollisionStay(const Engine::Collision& collision) {
    if (!collision.Other) return;
    // A lasting contact also counts by its tag, so a "Wall" outside the blocking mask is bounced
    // off here though not in OnCollisionEnter.
    if (!IsBlocking(*collision.Other) && collision.Other->Owner().Tag != WALL_TAG) return;
    double now = Engine::Time::TimeSinceStart();
    if (now - _lastReflectTime <= REFLECT_COOLDOWN) return;
    _lastReflectTime = now;
    Reflect(collision);
}

void MoveForward::Reflect(const Engine::Collision& collision) {
    Engine::Transform& transform = GetTransform();
    glm::vec3 forward = transform.Forward();
    glm::vec3 normal = collision.Normal;
    // Heading (0.6, 0, 0.8) against normal (0, 0, -1) has a dot product of -0.8 and becomes (0.6,
    // 0, -0.8). The sign of the normal does not matter, as it enters twice.
    glm::vec3 reflected = forward - 2.0f * glm::dot(forward, normal) * normal;
    SetRotation(LookRotation(reflected, Rotation()));
    Rotate();
    transform.SetPosition(transform.Position() + reflected * ADJUSTMENT_FACTOR);
    glm::vec3 point = collision.Points.empty() ? transform.Position() : collision.Points.front();
    if (AudioManager) AudioManager->Play(Audio::AudioGroupType::Effect3dSounds, REBOUND_SOUND, point);
}

} // namespace GamePlay::Entities::Enemies::Move
