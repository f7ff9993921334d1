#pragma once
#include "GamePlay/Entities/Enemies/Move/EmissionGlow.h"
#include "GamePlay/Entities/Enemies/Move/MoveForward.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

#include <glm/glm.hpp>

namespace Engine {
class Animator;
class MeshRenderer;
} // namespace Engine
namespace GamePlay::Entities::Character {
class CharacterControl;
}
namespace GamePlay::Entities::Enemies::Skill {
class DetectControl;
}

namespace GamePlay::Entities::Enemies::Move {

// A forward mover that chases the character while its detection sphere holds it: it turns to
// the character every physics step, speeds up and glows. When the character gets away (or
// stands in a safe zone) it calms down and turns by a random angle.
class MoveAttraction : public MoveForward {
public:
    static constexpr float DEFAULT_AGGRESSIVE_SPEED_MULTIPLIER = 1.5f;
    static constexpr float DEFAULT_INTENSITY = 3.7f;
    static constexpr float DEFAULT_ROTATION_SPEED = 15.0f;
    static constexpr float AGGRESSION_SPEED_DURATION = 1.0f;
    static constexpr const char* IS_AGGRESSIVE = "IsAggressive";

    MoveAttraction();

    // The glowing renderer and the detection sphere; set on the template.
    // @warning Before the mover first becomes active: its start subscribes to the sphere.
    void SetTemplate(Engine::MeshRenderer* renderer, Skill::DetectControl* detect);
    // The values of the enemy's config; sets the detection sphere's radius.
    void Init(float aggressiveSpeedMultiplier, float detectRadius, float rotationSpeed, const glm::vec2& rotationAngle,
              Engine::Animator* animator);

    // Whether it is aggressive (it has the character in its sphere, outside a safe zone).
    bool IsTarget() const { return _isTarget; }
    float AggressiveSpeedMultiplier() const { return _aggressiveSpeedMultiplier; }
    float RotationSpeed() const { return _rotationSpeed; }
    glm::vec2 RotationAngle() const { return _rotationAngle; }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void Unfreeze() override;
    void ResetMotion() override;
    // Advances the running turn.
    void Update() override;

private:
    void AlignToCharacter(Character::CharacterControl& character);
    void CharacterExit(Character::CharacterControl& character);
    void RandomizeRotation();
    void TurnTo(const glm::quat& rotation);
    void SetAggressiveState(bool isAggressive);
    float AggressionSpeed() const;

    Engine::ObjectRef<Engine::MeshRenderer> _renderer;
    Engine::ObjectRef<Skill::DetectControl> _detect;
    float _aggressiveSpeedMultiplier = DEFAULT_AGGRESSIVE_SPEED_MULTIPLIER;
    float _intensity = DEFAULT_INTENSITY;
    float _rotationSpeed = DEFAULT_ROTATION_SPEED;
    glm::vec2 _rotationAngle{-180.0f, 180.0f};
    Engine::ObjectRef<Engine::Animator> _animator;
    bool _isTarget = false;
    // The running turn: a linear turn in game time from where it stood to the heading, restarted
    // every physics step while chasing. Kept here rather than as a tween, which would be a new
    // heap object each step.
    struct Turn {
        glm::quat From{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat To{1.0f, 0.0f, 0.0f, 0.0f};
        float Elapsed = 0.0f;
        float Duration = 0.0f;
        bool Running = false;
    } _turn;
    EmissionGlow _glow;
    const int _isAggressive;
    Engine::EventHandle _stayedHandle;
    Engine::EventHandle _exitedHandle;
};

} // namespace GamePlay::Entities::Enemies::Move
