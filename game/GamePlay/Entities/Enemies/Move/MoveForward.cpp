#include "GamePlay/Entities/Enemies/Move/MoveForward.h"

#include "Audio/IAudioManager.h"

#include "engine/Core/Time.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"

#include <cmath>

namespace GamePlay::Entities::Enemies::Move {

void MoveForward::Start() {
    _rigidbody = Owner().GetComponent<Engine::Rigidbody>();
    BaseMove::Start();
}

void MoveForward::FixedUpdate() { MovementLogic(); }

void MoveForward::MovementLogic() {
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(GetTransform().Forward() * Speed());
}

void MoveForward::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.Other && InBlockMask(collision.Other->Owner().Layer())) Reflect(collision);
}

void MoveForward::OnCollisionStay(const Engine::Collision& collision) {
    if (!collision.Other) return;
    const Engine::GameObject& other = collision.Other->Owner();
    if (!InBlockMask(other.Layer()) && other.Tag != WALL_TAG) return;
    // A lasting contact would otherwise turn the enemy back and forth every step.
    double now = Engine::Time::TimeSinceStart();
    if (now - _lastReflectTime <= REFLECT_COOLDOWN) return;
    Reflect(collision);
    _lastReflectTime = now;
}

void MoveForward::Reflect(const Engine::Collision& collision) {
    glm::vec3 forward = GetTransform().Forward();
    glm::vec3 normal = collision.Normal;
    glm::vec3 reflected = forward - 2.0f * glm::dot(forward, normal) * normal;
    reflected.y = 0;
    if (glm::dot(reflected, reflected) < 1e-8f) return;
    reflected = glm::normalize(reflected);
    // A positive yaw turns forward (+z) toward right (+x).
    SetRotation(glm::angleAxis(std::atan2(reflected.x, reflected.z), glm::vec3(0, 1, 0)));
    Rotate();
    GetTransform().SetPosition(GetTransform().Position() + reflected * ADJUSTMENT_FACTOR);
    if (AudioManager) {
        glm::vec3 point = collision.Points.empty() ? GetTransform().Position() : collision.Points.front();
        AudioManager->Play(Audio::AudioGroupType::Effect3dSounds, REBOUND_SOUND, point);
    }
}

} // namespace GamePlay::Entities::Enemies::Move
