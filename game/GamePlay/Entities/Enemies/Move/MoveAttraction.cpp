/*
 * Turns the detection sphere's events into a chase. While the character stays inside, each event
 * aims a new turn at it and the first one also raises aggression; leaving or a safe zone lowers
 * aggression and starts a random turn. The events only record the turn, and `Update` carries it
 * out frame by frame. `_isTarget` ties the parts together: it guards the switches between calm and
 * aggressive and selects the speed.
 */
#include "GamePlay/Entities/Enemies/Move/MoveAttraction.h"

#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Entities/Enemies/Skill/DetectControl.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Random.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"
#include "engine/Tween/Tweens.h"

#include <algorithm>

namespace GamePlay::Entities::Enemies::Move {

MoveAttraction::MoveAttraction() : _isAggressive(Engine::Animator::StringToHash(IS_AGGRESSIVE)) {}

void MoveAttraction::SetTemplate(Engine::MeshRenderer* renderer, Skill::DetectControl* detect) {
    _renderer = renderer;
    _detect = detect;
}

// Needs the sphere from `SetTemplate` to be in place, as the radius is passed straight on to it. A
// missing animator or sphere is logged and the other values still apply.
void MoveAttraction::Init(float aggressiveSpeedMultiplier, float detectRadius, float rotationSpeed,
                          const glm::vec2& rotationAngle, Engine::Animator* animator) {
    _aggressiveSpeedMultiplier = aggressiveSpeedMultiplier;
    _rotationSpeed = rotationSpeed;
    _rotationAngle = rotationAngle;
    _animator = animator;
    if (!animator) Engine::Log::Error("Chaser '" + Owner().Name + "' got no animator: its aggression is not shown");
    if (auto* detect = _detect.Get()) detect->ChangeRadius(detectRadius);
    else Engine::Log::Error("Chaser '" + Owner().Name + "' has no detection sphere: it never chases");
}

void MoveAttraction::OnStart() {
    MoveForward::OnStart();
    // Without this `Take` the glow has no renderer or tween, and later intensity changes do
    // nothing.
    if (auto* renderer = _renderer.Get()) _glow.Take(*renderer);
    else Engine::Log::Error("Chaser '" + Owner().Name + "' has no glowing renderer: its aggression does not glow");
    auto* detect = _detect.Get();
    if (!detect) {
        Engine::Log::Error("Chaser '" + Owner().Name + "' has no detection sphere: it never chases");
        return;
    }
    _stayedHandle = detect->OnTriggerStayed.Subscribe([this](Character::CharacterControl& c) { AlignToCharacter(c); });
    _exitedHandle = detect->OnTriggerExited.Subscribe([this](Character::CharacterControl& c) { CharacterExit(c); });
}

void MoveAttraction::OnDestroy() {
    if (auto* detect = _detect.Get()) {
        detect->OnTriggerStayed.Unsubscribe(_stayedHandle);
        detect->OnTriggerExited.Unsubscribe(_exitedHandle);
    }
    _turn.Running = false;
    _glow.Stop();
    MoveForward::OnDestroy();
}

void MoveAttraction::AlignToCharacter(Character::CharacterControl& character) {
    if (character.InSafeZone()) {
        CharacterExit(character);
        return;
    }
    // Switched only on the first event of a chase; repeating it each step would restart the glow
    // and speed tweens before they got anywhere.
    if (!_isTarget) SetAggressiveState(true);
    Engine::Transform& transform = GetTransform();
    glm::vec3 toCharacter = character.GetTransform().Position() - transform.Position();
    // Height is dropped so that the mover turns towards the character on the level and does not
    // tilt.
    toCharacter.y = 0.0f;
    TurnTo(LookRotation(toCharacter, transform.Rotation()));
}

void MoveAttraction::CharacterExit(Character::CharacterControl&) {
    // The safe-zone path calls this on every step, so without the check the mover would pick a new
    // random heading each time.
    if (!_isTarget) return;
    SetAggressiveState(false);
    RandomizeRotation();
}

void MoveAttraction::RandomizeRotation() {
    float yaw = Engine::Random::Range(_rotationAngle.x, _rotationAngle.y);
    // The yaw is added to the current heading; a yaw of 90 turns it a quarter from where it faces
    // now.
    TurnTo(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * GetTransform().Rotation());
}

// The rotation speed counts physics steps, so a larger value turns more slowly: 15 with a fixed
// delta of 0.02 s gives 0.3 s. A chase restarts the turn each step and so covers only about a
// fifteenth of the remaining angle before the next.
void MoveAttraction::TurnTo(const glm::quat& rotation) {
    // These turns happen in the physics step, whose delta is the fixed one.
    _turn = {GetTransform().Rotation(), rotation, 0.0f, _rotationSpeed * Engine::Time::FixedDeltaTime(), true};
}

void MoveAttraction::Update() {
    if (!_turn.Running) return;
    _turn.Elapsed += Engine::Time::DeltaTime();
    // Clamped so that a long frame cannot overshoot the heading; a zero duration finishes at once
    // instead of dividing by zero.
    const float progress = _turn.Duration > 0.0f ? std::min(_turn.Elapsed / _turn.Duration, 1.0f) : 1.0f;
    // The short way round, as a rotation tween turns.
    glm::quat to = glm::dot(_turn.From, _turn.To) < 0.0f ? -_turn.To : _turn.To;
    GetTransform().SetRotation(glm::normalize(glm::slerp(_turn.From, to, progress)));
    if (progress >= 1.0f) _turn.Running = false;
}

void MoveAttraction::SetAggressiveState(bool isAggressive) {
    if (auto* animator = _animator.Get()) animator->SetBool(_isAggressive, isAggressive);
    _glow.SetIntensity(isAggressive ? _intensity : 0.0f);
    // Set before the speed change, because `AggressionSpeed` reads it.
    _isTarget = isAggressive;
    // A frozen mover keeps its stand; `Unfreeze` later picks the speed that fits the flag at that
    // time.
    if (!IsFrozen()) ChangeSpeed(AggressionSpeed(), AGGRESSION_SPEED_DURATION);
}

float MoveAttraction::AggressionSpeed() const {
    // With a start speed of 4 and a multiplier of 1.5, a chase runs at 6 and a calm mover at 4.
    return StartSpeed() * (_isTarget ? _aggressiveSpeedMultiplier : 1.0f);
}

void MoveAttraction::Unfreeze() { ChangeSpeed(AggressionSpeed(), AGGRESSION_SPEED_DURATION); }

void MoveAttraction::ResetMotion() {
    // A turn left from the previous spawn would overwrite the new heading in the next `Update`.
    // Calming goes through `SetAggressiveState` and not `CharacterExit`, which would start a
    // random turn.
    _turn.Running = false;
    if (_isTarget) SetAggressiveState(false);
    MoveForward::ResetMotion();
}

} // namespace GamePlay::Entities::Enemies::Move
