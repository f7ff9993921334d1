#pragma once
#include "GamePlay/Entities/IMoveable.h"

#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"
#include "engine/Tween/PropertyTween.h"
#include "engine/Tween/TweenHandle.h"

#include <cstdint>
#include <memory>
#include <glm/gtc/quaternion.hpp>

namespace Audio {
class IAudioManager;
}

namespace GamePlay::Entities::Enemies::Move {

// Base of every enemy mover: the tweened cruise speed, freezing, the heading to apply, and the
// sound service its subclasses play their bounces on. A subclass says how the body moves
// (`MovementLogic`).
class BaseMove : public Engine::Component, public IMoveable {
public:
    // Seconds to reach the cruise speed at a start, and to come to a stand when frozen.
    static constexpr float START_SPEED_DURATION = 0.1f;
    static constexpr float FREEZE_DURATION = 0.1f;

    BaseMove();

    glm::quat Rotation() const override { return _rotation; }
    void SetRotation(const glm::quat& rotation) override { _rotation = rotation; }
    float StartSpeed() const override { return _startSpeed; }
    void SetStartSpeed(float speed) override { _startSpeed = speed; }
    Engine::Event<float>& OnMoveSpeedChanged() override { return _onMoveSpeedChanged; }

    void ChangeSpeed(float targetSpeed, float duration) override;
    void FrostSwitch(bool isFrozen) override;
    /// @warning Store the spawn's heading and cruise speed first: this applies what is stored.
    void Reinitialize() override;

    // Layers of the objects this mover bounces off; set on the template.
    std::uint32_t BlockLayerMask() const { return _blockLayerMask; }
    void SetBlockLayerMask(std::uint32_t mask) { _blockLayerMask = mask; }
    // The current speed; only the speed tween writes it.
    float Speed() const { return _speed; }
    // Whether a freeze holds it (its speed is then tweened to, and kept at, 0).
    bool IsFrozen() const { return _isFrozen; }
    // Whether the start handler has run (the heading and speed have been applied once).
    bool HasStarted() const { return _hasStarted; }

    // Takes the sound service the bounces play on (the container calls it through `Inject`).
    void Inject(Engine::Container& container) override;
    void Construct(Audio::IAudioManager& audioManager);

protected:
    // Runs the start handler once, when the mover first becomes active.
    void Start() final;
    void OnDestroy() override;

    // The start handler: applies the stored heading and tweens up to the cruise speed.
    virtual void OnStart();
    virtual void MovementLogic() = 0;
    // Back from a freeze to the cruise speed.
    virtual void Unfreeze();
    // What `Reinitialize` does once the mover has started: heading and cruise speed as at a
    // start, from a stand. Subclasses drop their own state first and then call this.
    virtual void ResetMotion();

    // Turns the object to `Rotation`.
    void Rotate();

    Audio::IAudioManager* AudioManager = nullptr;

private:
    std::uint32_t _blockLayerMask = 0;
    // One speed tween, replayed at each change: chases, calms and freezes come often.
    std::shared_ptr<Engine::PropertyTween<float>> _speedMotion;
    Engine::TweenHandle _speedTween;
    float _speed = 0.0f;
    bool _isFrozen = false;
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _startSpeed = 0.0f;
    Engine::Event<float> _onMoveSpeedChanged;
    bool _hasStarted = false;
};

} // namespace GamePlay::Entities::Enemies::Move
