#include "GamePlay/Entities/Enemies/Move/BaseMove.h"

#include "Audio/IAudioManager.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Physics.h"
#include "engine/Scene/GameObject.h"
#include "engine/Tween/Tweens.h"

namespace GamePlay::Entities::Enemies::Move {

void BaseMove::Inject(Engine::Container& container) {
    AudioManager = container.TryResolve<Audio::IAudioManager>();
    if (!AudioManager) Engine::Log::Error("Enemy mover '" + Owner().Name + "' has no sound service: it bounces silently");
}

void BaseMove::ChangeSpeed(float targetSpeed, float duration) {
    _speedTween.Kill();
    _onMoveSpeedChanged.Invoke(targetSpeed);
    _speedTween = Engine::Tweens::To([this] { return _speed; }, [this](float value) { _speed = value; }, targetSpeed,
                                     duration)
                      .SetTarget(this);
}

void BaseMove::FrostSwitch(bool isFrozen) {
    _isFrozen = isFrozen;
    if (isFrozen) {
        ChangeSpeed(0, FREEZE_DURATION);
    } else {
        Unfreeze();
    }
}

void BaseMove::Rotate() { GetTransform().SetRotation(_rotation); }

void BaseMove::Start() {
    Rotate();
    ChangeSpeed(_startSpeed, START_DURATION);
}

void BaseMove::Unfreeze() { ChangeSpeed(_startSpeed, FREEZE_DURATION); }

bool BaseMove::InBlockMask(int layer) const { return Engine::Physics::LayerInMask(layer, _blockLayerMask); }

} // namespace GamePlay::Entities::Enemies::Move
