/*
 * Runs the forward movement in alternating moving and standing spans timed by a routine. The
 * routine flips _isMoving, which decides whether FixedUpdate sets a velocity and which damping the
 * body has. Init has to supply the ranges before OnStart starts the first cycle.
 */
#include "GamePlay/Entities/Enemies/Move/MoveStopper.h"

#include "engine/Physics/Rigidbody.h"
#include "engine/Platform/Random.h"

namespace GamePlay::Entities::Enemies::Move {

void MoveStopper::Init(const glm::vec2& moveTime, const glm::vec2& stopTime) {
    _moveTime = moveTime;
    _stopTime = stopTime;
}

void MoveStopper::OnStart() {
    MoveForward::OnStart();
    // Read before ApplyDamping, which sets the body's damping to 0 while moving; afterwards the
    // original value would be lost.
    if (auto* body = Body()) _standingDamping = body->LinearDamping;
    ApplyDamping();
    StartCycle();
}

void MoveStopper::FixedUpdate() {
    if (_isMoving) MovementLogic();
}

void MoveStopper::ResetMotion() {
    // The cycle ended when the object went back to its pool; a new spawn starts one, moving.
    StopRoutine(_cycle);
    _cycle = {};
    // Listeners are told only if it was standing, so a reset while moving raises no event.
    if (!_isMoving) SetMoving(true);
    MoveForward::ResetMotion();
    StartCycle();
}

void MoveStopper::StartCycle() { _cycle = StartRoutine(Cycle()); }

Engine::Routine MoveStopper::Cycle() {
    while (true) {
        co_await Engine::WaitForSeconds{Engine::Random::Range(_moveTime.x, _moveTime.y)};
        SetMoving(false);
        co_await Engine::WaitForSeconds{Engine::Random::Range(_stopTime.x, _stopTime.y)};
        SetMoving(true);
    }
}

void MoveStopper::SetMoving(bool isMoving) {
    OnIsMoving.Invoke(isMoving);
    _isMoving = isMoving;
    ApplyDamping();
}

void MoveStopper::ApplyDamping() {
    if (auto* body = Body()) body->LinearDamping = _isMoving ? 0.0f : _standingDamping;
}

} // namespace GamePlay::Entities::Enemies::Move
