#include "GamePlay/Entities/Enemies/Enemy.h"

#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/Entities/IMoveable.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <algorithm>

namespace GamePlay::Entities::Enemies {

namespace {
constexpr float MIN_SCALE = 1e-6f;
}

Enemy::Enemy() : _isFrozen(Engine::Animator::StringToHash(IS_FROZEN)) {}

void Enemy::Initialize(const Configs::BaseEnemyConfig& config, const glm::vec3& position,
                       const glm::quat& lookRotation) {
    _baseEnemyConfig = &config;
    _move = Owner().GetComponent<IMoveable>();
    if (!_move) Engine::Log::Error("Enemy '" + Owner().Name + "' has no mover: it stands where it is spawned");

    BaseObstacle::Initialize();
    GetTransform().SetPosition(position);
    if (_move) {
        _move->SetRotation(lookRotation);
        _move->SetStartSpeed(config.MoveSpeed());
    }
    float size = static_cast<float>(config.Size());
    Size().SetSize(glm::vec3(size));
    ChangeMovingAnimationSpeed(config.MoveSpeed());
    SubscribeSpeed();
    // A pooled mover may come back turned, sped up, frozen or chasing: it starts over here, once
    // the new heading and speed are in place (the pool switched it on before this set-up). Its
    // frost goes with its freeze.
    if (Engine::Animator* animator = Activity().Animator(); animator && animator->GetBool(_isFrozen)) {
        animator->SetBool(_isFrozen, false);
    }
    if (_move) _move->Reinitialize();
}

void Enemy::ChangeSpeed(float speed) {
    if (_move) _move->ChangeSpeed(speed, CHANGE_SPEED_DURATION);
}

void Enemy::ChaneFreezeState(bool isFrozen) {
    if (_move) _move->FrostSwitch(isFrozen);
    if (Engine::Animator* animator = Activity().Animator()) animator->SetBool(_isFrozen, isFrozen);
}

float Enemy::AnimationSpeedFor(float speed, float scale) {
    if (speed <= MIN_ANIMATED_SPEED) return 0.0f;
    float x = scale > MIN_SCALE ? (speed * 0.5f + 100.0f / scale) * 0.5f : 1.0f;
    return MIN_ANIMATION_SPEED + ANIMATION_SPEED_SPAN * std::min(1.0f, std::max(0.0f, x));
}

void Enemy::ChangeMovingAnimationSpeed(float speed) {
    Engine::Animator* animator = Activity().Animator();
    if (!animator) return;
    animator->SetSpeed(AnimationSpeedFor(speed, GetTransform().LocalScale.x));
}

void Enemy::SubscribeSpeed() {
    if (_speedHandle || !_move) return;
    _speedSource = _move;
    _speedHandle = _move->OnMoveSpeedChanged().Subscribe([this](float target) { ChangeMovingAnimationSpeed(target); });
}

void Enemy::OnDestroy() {
    // The mover sits on this object, so it is still there while this object's handlers run.
    if (_speedHandle && _speedSource) _speedSource->OnMoveSpeedChanged().Unsubscribe(_speedHandle);
    _speedHandle = {};
    _speedSource = nullptr;
    BaseObstacle::OnDestroy();
}

} // namespace GamePlay::Entities::Enemies
