#include "GamePlay/Entities/Enemies/Move/BaseMove.h"

#include "Audio/IAudioManager.h"

#include "engine/Container/Container.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"
#include "engine/Tween/Tweens.h"

namespace GamePlay::Entities::Enemies::Move {

BaseMove::BaseMove()
    : _speedMotion(std::make_shared<Engine::PropertyTween<float>>([this] { return _speed; },
                                                                  [this](float value) { _speed = value; }, 0.0f, 0.0f)) {}

void BaseMove::Inject(Engine::Container& container) { Construct(container.Resolve<Audio::IAudioManager>()); }

void BaseMove::Construct(Audio::IAudioManager& audioManager) { AudioManager = &audioManager; }

void BaseMove::ChangeSpeed(float targetSpeed, float duration) {
    _speedTween.Kill();
    _onMoveSpeedChanged.Invoke(targetSpeed);
    _speedMotion->Retarget(targetSpeed, duration);
    _speedTween = Engine::Tweens::Replay(_speedMotion).SetAnchor(*this);
}

void BaseMove::FrostSwitch(bool isFrozen) {
    _isFrozen = isFrozen;
    if (isFrozen) ChangeSpeed(0.0f, FREEZE_DURATION);
    else Unfreeze();
}

void BaseMove::Reinitialize() {
    _isFrozen = false;
    // Before its first start the mover has nothing to undo: the start applies heading and speed.
    if (_hasStarted) ResetMotion();
}

void BaseMove::Start() {
    _hasStarted = true;
    OnStart();
}

void BaseMove::OnDestroy() { _speedTween.Kill(); }

void BaseMove::OnStart() {
    Rotate();
    ChangeSpeed(_startSpeed, START_SPEED_DURATION);
}

void BaseMove::Unfreeze() { ChangeSpeed(_startSpeed, FREEZE_DURATION); }

void BaseMove::ResetMotion() {
    // From a stand, as a fresh instance starts: the pooled one may come back at its old speed.
    _speedTween.Kill();
    _speed = 0.0f;
    Rotate();
    ChangeSpeed(_startSpeed, START_SPEED_DURATION);
}

void BaseMove::Rotate() { GetTransform().SetRotation(_rotation); }

} // namespace GamePlay::Entities::Enemies::Move
