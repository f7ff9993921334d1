/*
 * Advances the character from the joystick axis, one physics step per call. MovementLogic turns
 * the axis into a unit direction on the ground plane, tells the AFK monitor whether there is any,
 * then goes through Translate and Turn; without input it only switches the moving state off.
 * Accelerations and the deceleration are stored as absolute amounts, so each can be taken back
 * from the running speed later. Initialize has to come before the first step, since it supplies
 * the speeds and the animator speed restored at standstill.
 */
#include "GamePlay/Entities/Character/Move.h"

#include "GamePlay/Entities/Character/AfkMonitor.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"
#include "GamePlay/GameModes/CheckPoints.h"
#include "Services/Input/IInputService.h"
#include "Services/ValueConstants.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace GamePlay::Entities::Character {

using Spell::Data::SpellDataType;

Move::Move(Services::Input::IInputService& inputService, Engine::Transform& transform, Engine::Rigidbody& rigidbody,
           GameModes::CheckPoints& checkPoints, AfkMonitor& afkMonitor, Engine::Animator& animator)
    : _afkMonitor(afkMonitor), _inputService(inputService), _checkPoints(checkPoints), _transform(transform),
      _rigidbody(rigidbody), _animator(animator), _isMoving(Engine::Animator::StringToHash(IS_MOVING)) {}

void Move::Initialize(const Spell::Config::CharacterSpellConfig& characterData, int level) {
    _characterSpellConfig = &characterData;
    _rotationSpeed = characterData.GetValueByType(SpellDataType::Rotation, level);
    _standardSpeed = _movementSpeed = characterData.GetValueByType(SpellDataType::Speed, level);
    _animatorSpeed = _animator.Speed();
}

void Move::MovementLogic() {
    glm::vec2 axis = _inputService.Axis();
    glm::vec3 direction(axis.x, 0.0f, axis.y);
    float directionLength = glm::length(direction);
    // The epsilon avoids dividing by zero; the result has length 1 or 0, so the threshold below
    // merely tells these two apart.
    direction = directionLength > DIRECTION_EPSILON ? direction / directionLength : glm::vec3(0.0f);
    bool moving = glm::dot(direction, direction) > MOVING_SQR_THRESHOLD;
    // Reported before the early return, so that idle steps reach the monitor too.
    _afkMonitor.UpdateAfkStatus(moving);
    if (!moving) {
        UpdateMovementState(false);
        return;
    }
    UpdateMovementState(true);

    // A half-tilted joystick walks at half speed.
    float magnitude = std::min(glm::length(axis), 1.0f);
    // At speed 4, full tilt plays at 4 x 0.25 = 1 and half tilt at 2 x 0.625 = 1.25.
    _animator.SetSpeed(magnitude * _movementSpeed * (1.0f - ANIMATION_SLOWDOWN * magnitude));
    Translate(direction, _movementSpeed * magnitude * Engine::Time::FixedDeltaTime());
    Turn(direction);
}

void Move::Translate(const glm::vec3& direction, float distance) {
    // The walls stop the body before the physics could push it aside, so that walking into a
    // wall at a slant stops the character instead of sliding it along the wall. The ray from
    // the pivot finds the wall; the body's own radius, seen along the direction of travel, says
    // how much of the way is free.
    int wallLayer = Engine::Physics::NameToLayer(WALL_LAYER);
    float radius = BodyRadius();
    if (wallLayer >= 0 && distance > 0) {
        Engine::RaycastHit hit;
        uint32_t mask = 1u << wallLayer;
        if (Engine::Physics::Raycast(_transform.Position(), direction, distance + radius * WALL_RAY_REACH, mask, hit)) {
            float facing = -glm::dot(direction, hit.Normal);
            if (facing <= 0) {
                // A surface that does not face the travel gives no usable slant, so it blocks only
                // when the pivot itself would reach it.
                if (hit.Distance <= distance) return;
            } else {
                // Distance times facing is the pivot's perpendicular distance to the wall. With
                // distance 1.1, facing 0.5 and radius 0.5 the gap is 0.05 and the free way (0.05 -
                // 0.008) / 0.5 = 0.084, so a step of 0.1 is cut to 0.084.
                float gap = hit.Distance * facing - radius;
                float free = (gap - WALL_SKIN) / facing;
                if (free < distance) {
                    // Up to the wall and no further this step.
                    if (free > 0) _transform.SetPosition(_transform.Position() + direction * free);
                    return;
                }
            }
        }
    }
    _transform.SetPosition(_transform.Position() + direction * distance);
}

void Move::Turn(const glm::vec3& direction) {
    _rotation = glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.0f, 1.0f, 0.0f));
    glm::quat current = _transform.Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
    // rounding from pushing acos out of its domain.
    float cosine = std::min(std::abs(glm::dot(current, _rotation)), 1.0f);
    float angle = glm::degrees(2.0f * std::acos(cosine));
    if (angle <= _rotationSpeed || angle <= 0.0f) {
        _transform.SetRotation(_rotation);
        return;
    }
    // The rotation speed is in degrees per step: 90 degrees to go at speed 15 covers a sixth of
    // the arc.
    _transform.SetRotation(glm::slerp(current, _rotation, _rotationSpeed / angle));
}

float Move::BodyRadius() const {
    // The character's body is a circle on the plane (a sphere or an upright capsule).
    auto* collider = _rigidbody.Owner().GetComponent<Engine::Collider>();
    // With radius 0 the wall check measures from the pivot alone.
    if (!collider || collider->IsTrigger) return 0.0f;
    Engine::Collider::Geometry geometry = collider->ComputeGeometry(_transform.LossyScale());
    return geometry.IsCircle ? geometry.Radius + glm::length(geometry.CircleCenter) : 0.0f;
}

void Move::UpdateMovementState(bool moving) {
    // Listeners and the animator hear of changes only, not of every step.
    if (moving == _isMovingTrue) return;
    _isMovingTrue = moving;
    OnMovementStateChanged.Invoke(moving);
    _animator.SetBool(_isMoving, moving);
    if (!moving) _animator.SetSpeed(_animatorSpeed);
}

void Move::SetSpeed(float value) { _standardSpeed = _movementSpeed = value; }

void Move::AccelerateActivate(AccelerationType type, float percent) {
    std::optional<float>& active = _activeAccelerations[static_cast<std::size_t>(type)];
    // A repeat replaces the same source's amount: at standard speed 10, 20 per cent gives 12, and
    // a following 50 per cent gives 12 - 2 + 5 = 15.
    if (active) _movementSpeed -= *active;
    float amount = _standardSpeed * percent / Services::ValueConstants::PERCENTAGE;
    active = amount;
    _movementSpeed += amount;
}

void Move::AccelerateDeactivate(AccelerationType type) {
    std::optional<float>& active = _activeAccelerations[static_cast<std::size_t>(type)];
    // An empty slot has nothing to take back, so a second call leaves the speed alone.
    if (!active) return;
    _movementSpeed -= *active;
    active.reset();
}

void Move::DecelerateActivate(float percent) {
    float amount = _standardSpeed * percent / Services::ValueConstants::PERCENTAGE;
    // Only the difference to the previous slowdown is applied: at standard speed 10, 30 per cent
    // gives 7, then 50 per cent takes off 5 - 3 and gives 5.
    _movementSpeed -= amount - _deceleration;
    _deceleration = amount;
}

void Move::DecelerateDeactivate() {
    _movementSpeed += _deceleration;
    _deceleration = 0;
}

void Move::RestoreSpeed() {
    // The deceleration stays: the respawn has already withdrawn the effects that hold it.
    _movementSpeed = _standardSpeed;
    // Emptied along with the sum, so that a later deactivation does not subtract an amount already
    // gone.
    _activeAccelerations = {};
    _rigidbody.SetVelocity(glm::vec3(0.0f));
}

void Move::MoveToCheckPoint() { _transform.SetPosition(_checkPoints.Point); }

} // namespace GamePlay::Entities::Character
