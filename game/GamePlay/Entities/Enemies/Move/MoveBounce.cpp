/*
 * Switches a forward mover between a calm and an aggressive state on the events of its detection
 * sphere. The stayed event remembers the character and turns aggression on; the exited event, or a
 * character in a safe zone, turns it off and forgets the character. The flag _isTarget then steers
 * the speed and what a blocking hit does. SetTemplate has to come before OnStart, which subscribes
 * to the sphere; OnDestroy takes the subscriptions back.
 */
#include "GamePlay/Entities/Enemies/Move/MoveBounce.h"

#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Entities/Enemies/Skill/DetectControl.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

namespace GamePlay::Entities::Enemies::Move {

MoveBounce::MoveBounce() : _isAggressive(Engine::Animator::StringToHash(IS_AGGRESSIVE)) {}

void MoveBounce::SetTemplate(Engine::MeshRenderer* renderer, Skill::DetectControl* detect) {
    _renderer = renderer;
    _detect = detect;
}

void MoveBounce::Init(float aggressiveSpeedMultiplier, float detectRadius, Engine::Animator* animator) {
    _aggressiveSpeedMultiplier = aggressiveSpeedMultiplier;
    _animator = animator;
    if (!animator) Engine::Log::Error("Rusher '" + Owner().Name + "' got no animator: its aggression is not shown");
    if (auto* detect = _detect.Get()) detect->ChangeRadius(detectRadius);
    else Engine::Log::Error("Rusher '" + Owner().Name + "' has no detection sphere: it never rushes");
}

void MoveBounce::OnStart() {
    MoveForward::OnStart();
    if (auto* renderer = _renderer.Get()) _glow.Take(*renderer);
    else Engine::Log::Error("Rusher '" + Owner().Name + "' has no glowing renderer: its aggression does not glow");
    auto* detect = _detect.Get();
    if (!detect) {
        Engine::Log::Error("Rusher '" + Owner().Name + "' has no detection sphere: it never rushes");
        return;
    }
    // The stayed event is used instead of the entered one, so a character that comes out of a safe
    // zone while inside the sphere still sets off the rush. Both handlers capture this, so
    // OnDestroy needs the handles to remove them.
    _stayedHandle = detect->OnTriggerStayed.Subscribe([this](Character::CharacterControl& c) { AlignToCharacter(c); });
    _exitedHandle = detect->OnTriggerExited.Subscribe([this](Character::CharacterControl& c) { CharacterExit(c); });
}

void MoveBounce::OnDestroy() {
    if (auto* detect = _detect.Get()) {
        detect->OnTriggerStayed.Unsubscribe(_stayedHandle);
        detect->OnTriggerExited.Unsubscribe(_exitedHandle);
    }
    _glow.Stop();
    MoveForward::OnDestroy();
}

void MoveBounce::AlignToCharacter(Character::CharacterControl& character) {
    _characterControl = &character;
    if (character.InSafeZone()) {
        CharacterExit(character);
        return;
    }
    // The event repeats while the character stays; the guard keeps the speed change from starting
    // anew each time.
    if (!_isTarget) SetAggressiveState(true);
}

void MoveBounce::CharacterExit(Character::CharacterControl&) {
    if (_isTarget) SetAggressiveState(false);
    _characterControl.Reset();
}

void MoveBounce::OnCollisionEnter(const Engine::Collision& collision) {
    if (!collision.Other || !IsBlocking(*collision.Other)) return;
    // Aggressive, it turns on the character; a character gone meanwhile leaves the plain bounce.
    if (_isTarget && _characterControl) ChangeMoveRotation();
    else Reflect(collision);
}

void MoveBounce::ChangeMoveRotation() {
    glm::vec3 toCharacter = _characterControl->GetTransform().Position() - GetTransform().Position();
    // With the character straight above or below, nothing is left of the direction and
    // LookRotation keeps the current rotation.
    toCharacter.y = 0.0f;
    SetRotation(LookRotation(toCharacter, Rotation()));
    Rotate();
}

void MoveBounce::SetAggressiveState(bool isAggressive) {
    if (auto* animator = _animator.Get()) animator->SetBool(_isAggressive, isAggressive);
    _glow.SetIntensity(isAggressive ? _intensity : 0.0f);
    // Set before the speed is chosen, since AggressionSpeed reads it: a start speed of 4 with a
    // multiplier of 1.5 gives 6 when aggressive and 4 when calm. A frozen mover gets no speed
    // change here; Unfreeze applies the one that fits the state by then.
    _isTarget = isAggressive;
    if (!IsFrozen()) ChangeSpeed(AggressionSpeed(), AGGRESSION_SPEED_DURATION);
}

float MoveBounce::AggressionSpeed() const { return StartSpeed() * (_isTarget ? _aggressiveSpeedMultiplier : 1.0f); }

void MoveBounce::Unfreeze() { ChangeSpeed(AggressionSpeed(), AGGRESSION_SPEED_DURATION); }

void MoveBounce::ResetMotion() {
    if (_isTarget) SetAggressiveState(false);
    _characterControl.Reset();
    MoveForward::ResetMotion();
}

} // namespace GamePlay::Entities::Enemies::Move
