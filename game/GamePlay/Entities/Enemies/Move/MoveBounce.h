#pragma once
#include "GamePlay/Entities/Enemies/Move/EmissionGlow.h"
#include "GamePlay/Entities/Enemies/Move/MoveForward.h"

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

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

// A forward mover that rushes: while its detection sphere holds the character it speeds up and
// glows, and every wall it hits turns it straight at the character instead of bouncing it. It
// keeps its heading between walls.
class MoveBounce : public MoveForward {
public:
    static constexpr float DEFAULT_AGGRESSIVE_SPEED_MULTIPLIER = 1.5f;
    static constexpr float DEFAULT_INTENSITY = 3.7f;
    static constexpr float AGGRESSION_SPEED_DURATION = 1.0f;
    static constexpr const char* IS_AGGRESSIVE = "IsAggressive";

    MoveBounce();

    // The glowing renderer and the detection sphere; set on the template.
    // @warning Before the mover first becomes active: its start subscribes to the sphere.
    void SetTemplate(Engine::MeshRenderer* renderer, Skill::DetectControl* detect);
    // The values of the enemy's config; sets the detection sphere's radius.
    void Init(float aggressiveSpeedMultiplier, float detectRadius, Engine::Animator* animator);

    void OnCollisionEnter(const Engine::Collision& collision) override;

    // Whether it is aggressive (it has the character in its sphere, outside a safe zone).
    bool IsTarget() const { return _isTarget; }
    float AggressiveSpeedMultiplier() const { return _aggressiveSpeedMultiplier; }
    // The character it rushes at, or null.
    Character::CharacterControl* Target() const { return _characterControl.Get(); }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void Unfreeze() override;
    void ResetMotion() override;

private:
    void AlignToCharacter(Character::CharacterControl& character);
    void CharacterExit(Character::CharacterControl& character);
    // Heads straight at the remembered character.
    void ChangeMoveRotation();
    void SetAggressiveState(bool isAggressive);
    float AggressionSpeed() const;

    Engine::ObjectRef<Engine::MeshRenderer> _renderer;
    Engine::ObjectRef<Skill::DetectControl> _detect;
    float _aggressiveSpeedMultiplier = DEFAULT_AGGRESSIVE_SPEED_MULTIPLIER;
    float _intensity = DEFAULT_INTENSITY;
    bool _isTarget = false;
    Engine::ObjectRef<Character::CharacterControl> _characterControl;
    EmissionGlow _glow;
    Engine::ObjectRef<Engine::Animator> _animator;
    const int _isAggressive;
    Engine::EventHandle _stayedHandle;
    Engine::EventHandle _exitedHandle;
};

} // namespace GamePlay::Entities::Enemies::Move
