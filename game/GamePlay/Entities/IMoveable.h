#pragma once
#include "engine/Core/Event.h"

#include <glm/gtc/quaternion.hpp>

namespace GamePlay::Entities {

// What an enemy asks of its mover, whichever mover its template carries.
class IMoveable {
public:
    virtual ~IMoveable() = default;

    // The heading applied when the mover starts or turns.
    virtual glm::quat Rotation() const = 0;
    virtual void SetRotation(const glm::quat& rotation) = 0;
    // The cruise speed, in units per second; each spawn sets it from the enemy's configuration.
    virtual float StartSpeed() const = 0;
    virtual void SetStartSpeed(float speed) = 0;
    // Raised with the target speed whenever a speed change starts.
    virtual Engine::Event<float>& OnMoveSpeedChanged() = 0;
    // Moves the speed to `targetSpeed` over `duration` seconds of game time.
    virtual void ChangeSpeed(float targetSpeed, float duration) = 0;
    // Freezes (the speed falls to 0) or releases the mover.
    virtual void FrostSwitch(bool isFrozen) = 0;
};

} // namespace GamePlay::Entities
