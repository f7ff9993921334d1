#pragma once
#include "GamePlay/Entities/IMoveable.h"

#include "engine/Scene/Component.h"
#include "engine/Tween/TweenHandle.h"

#include <cstdint>

namespace Audio {
class IAudioManager;
}

namespace GamePlay::Entities::Enemies::Move {

// Base of the enemy movers: a speed that only tweens change, freezing, the heading to apply and
// the layers of what blocks the enemy. The mover applies its heading and cruise speed when it
// first becomes active.
class BaseMove : public Engine::Component, public IMoveable {
public:
    static constexpr float FREEZE_DURATION = 0.1f;
    static constexpr float START_DURATION = 0.1f;

    // Template data: the layers the enemy bounces off or turns at.
    void SetBlockLayerMask(std::uint32_t mask) { _blockLayerMask = mask; }
    std::uint32_t BlockLayerMask() const { return _blockLayerMask; }

    void Inject(Engine::Container& container) override;

    glm::quat Rotation() const override { return _rotation; }
    void SetRotation(const glm::quat& rotation) override { _rotation = rotation; }
    float StartSpeed() const override { return _startSpeed; }
    void SetStartSpeed(float speed) override { _startSpeed = speed; }
    Engine::Event<float>& OnMoveSpeedChanged() override { return _onMoveSpeedChanged; }
    // Ends the running speed change where it stands, tells the listeners and tweens to the target.
    void ChangeSpeed(float targetSpeed, float duration) override;
    // Freezing falls to speed 0 in 0.1 s; releasing is `Unfreeze`.
    void FrostSwitch(bool isFrozen) override;

    // The current speed.
    float Speed() const { return _speed; }
    bool IsFrozen() const { return _isFrozen; }
    // Turns the object to `Rotation`.
    void Rotate();

    // The sound service; set by the container.
    Audio::IAudioManager* AudioManager = nullptr;

protected:
    // Applies the heading and goes to the cruise speed in 0.1 s.
    void Start() override;
    // One physics step of motion.
    virtual void MovementLogic() = 0;
    // Back to the cruise speed in 0.1 s.
    virtual void Unfreeze();

    bool InBlockMask(int layer) const;

private:
    std::uint32_t _blockLayerMask = 0;
    Engine::TweenHandle _speedTween;
    float _speed = 0;
    bool _isFrozen = false;
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _startSpeed = 0;
    Engine::Event<float> _onMoveSpeedChanged;
};

} // namespace GamePlay::Entities::Enemies::Move
