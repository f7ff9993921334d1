/*
 * Sets up the mover's moving and standing spans, then keeps the animator in step with them through
 * the mover's event, from the enemy's start until it is destroyed.
 */
#include "GamePlay/Entities/Enemies/Variants/Standards/StopperEnemy.h"

#include "GamePlay/Entities/Enemies/Configs/Standards/StopperEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Move/MoveStopper.h"
#include "GamePlay/Entities/IMoveable.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Variants::Standards {

void StopperEnemy::SetTemplate(Move::MoveStopper* mover) { _moveStopper = mover; }

// Hashed once per instance, so a switch of state does no string work.
StopperEnemy::StopperEnemy() : _isMoving(Engine::Animator::StringToHash(IS_MOVING)) {}

void StopperEnemy::Start() {
    Enemy::Start();
    Move::MoveStopper* mover = _moveStopper.Get();
    if (!mover) {
        Engine::Log::Error("Stopper '" + Owner().Name + "' has no stopping mover");
        return;
    }
    // Another config type skips only the spans: the subscription below is still made.
    if (const auto* config = dynamic_cast<const Configs::Standards::StopperEnemyConfig*>(BaseEnemyConfig())) {
        mover->Init(config->MoveTime(), config->StopTime());
    }
    // The callback holds a bare `this`, so `OnDestroy` has to unsubscribe it.
    _isMovingHandle = mover->OnIsMoving.Subscribe([this](bool isMoving) { ChangeMovingAnimation(isMoving); });
}

void StopperEnemy::ChangeMovingAnimation(bool isMoving) {
    Engine::Animator* animator = Activity().Animator();
    if (!animator) return;
    animator->SetBool(_isMoving, isMoving);
    if (Move()) ChangeMovingAnimationSpeed(Move()->StartSpeed());
}

void StopperEnemy::OnDestroy() {
    // The mover may be gone already, or `Start` may have returned before subscribing.
    if (Move::MoveStopper* mover = _moveStopper.Get(); mover && _isMovingHandle) {
        mover->OnIsMoving.Unsubscribe(_isMovingHandle);
    }
    _isMovingHandle = {};
    Enemy::OnDestroy();
}

} // namespace GamePlay::Entities::Enemies::Variants::Standards
