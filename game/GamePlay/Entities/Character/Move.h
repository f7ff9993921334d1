#pragma once
#include "GamePlay/Entities/Character/AccelerationType.h"
#include "GamePlay/Entities/Character/IMoveable.h"

#include "engine/Core/Event.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <array>
#include <optional>

namespace Engine {
class Animator;
class Rigidbody;
class Transform;
} // namespace Engine
namespace GamePlay::GameModes {
class CheckPoints;
}
namespace GamePlay::Entities::Character::Spell::Config {
class CharacterSpellConfig;
}
namespace Services::Input {
class IInputService;
}

namespace GamePlay::Entities::Character {

class AfkMonitor;

// Walks the character by the joystick, one physics step at a time: it translates the transform
// (the rigid body only carries outside forces and contacts), stops at walls, turns toward the
// direction of travel and drives the walking animation. Speed changes are shares of the
// standard speed, kept as a running sum.
class Move : public IMoveable {
public:
    static constexpr float DIRECTION_EPSILON = 0.00001f;
    static constexpr float MOVING_SQR_THRESHOLD = 0.001f;
    // How much of the tilt is taken off the walking animation's speed at full tilt.
    static constexpr float ANIMATION_SLOWDOWN = 0.75f;
    // Gap left between the body and a wall it walks into: close enough for the physics to count
    // the two as touching (under its 0.01 contact margin), far enough that it never pushes them
    // apart, which would let the next step creep along the wall.
    static constexpr float WALL_SKIN = 0.008f;
    // How far past the step, in body radii, the wall ray looks, so that a body walking at a
    // slant still sees the wall its edge is about to meet.
    static constexpr float WALL_RAY_REACH = 3.0f;
    static constexpr const char* WALL_LAYER = "Wall";
    static constexpr const char* IS_MOVING = "IsMoving";

    Move(Services::Input::IInputService& inputService, Engine::Transform& transform, Engine::Rigidbody& rigidbody,
         GameModes::CheckPoints& checkPoints, AfkMonitor& afkMonitor, Engine::Animator& animator);

    Engine::Event<bool> OnMovementStateChanged;

    void Initialize(const Spell::Config::CharacterSpellConfig& characterData, int level);
    // One physics step; the character calls it only while `IsCanMove`.
    void MovementLogic();

    void SetSpeed(float value);
    void ChangeMovementPossibility() { _isCanMove = !_isCanMove; }
    bool IsCanMove() const { return _isCanMove; }

    void AccelerateActivate(AccelerationType type, float percent);
    void AccelerateDeactivate(AccelerationType type);
    void DecelerateActivate(float percent);
    void DecelerateDeactivate();
    void RestoreSpeed();
    void MoveToCheckPoint();

    float StandardSpeed() const { return _standardSpeed; }
    float MovementSpeed() const { return _movementSpeed; }
    float RotationSpeed() const { return _rotationSpeed; }
    bool IsMoving() const { return _isMovingTrue; }

    glm::quat Rotation() const override { return _rotation; }
    void SetRotation(const glm::quat& rotation) override { _rotation = rotation; }

private:
    void UpdateMovementState(bool moving);
    void Translate(const glm::vec3& direction, float distance);
    void Turn(const glm::vec3& direction);
    float BodyRadius() const;

    float _standardSpeed = 0;
    float _movementSpeed = 0;
    // By type: the amount each source adds, when it is on (a switch then touches no heap).
    std::array<std::optional<float>, ACCELERATION_TYPES> _activeAccelerations{};
    float _deceleration = 0;
    float _rotationSpeed = 0;
    bool _isMovingTrue = false;
    const Spell::Config::CharacterSpellConfig* _characterSpellConfig = nullptr;
    AfkMonitor& _afkMonitor;
    Services::Input::IInputService& _inputService;
    GameModes::CheckPoints& _checkPoints;
    Engine::Transform& _transform;
    Engine::Rigidbody& _rigidbody;
    Engine::Animator& _animator;
    const int _isMoving;
    float _animatorSpeed = 1;
    bool _isCanMove = true;
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace GamePlay::Entities::Character
