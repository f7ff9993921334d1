#pragma once
#include "engine/Core/Event.h"

#include <glm/gtc/quaternion.hpp>

namespace GamePlay::Entities {

// What an enemy asks of its mover. The enemy stores a heading and a cruise speed at every spawn;
// the mover applies them when it first starts and again on `Reinitialize`.
// (The character's facing has an interface of the same name in `Entities::Character`.)
class IMoveable {
public:
    virtual ~IMoveable() = default;

    // The heading applied when the mover starts or turns.
    virtual glm::quat Rotation() const = 0;
    virtual void SetRotation(const glm::quat& rotation) = 0;
    // The cruise speed, set from the enemy's config at every spawn.
    virtual float StartSpeed() const = 0;
    virtual void SetStartSpeed(float speed) = 0;
    // Raised with the target speed whenever a speed change starts.
    virtual Engine::Event<float>& OnMoveSpeedChanged() = 0;

    // Tweens the speed from where it stands to `targetSpeed` over `duration` seconds of game time.
    virtual void ChangeSpeed(float targetSpeed, float duration) = 0;
    // Freezes (speed 0) or releases the mover.
    virtual void FrostSwitch(bool isFrozen) = 0;
    // Makes a mover reused from its pool start fresh: it takes the stored heading and cruise
    // speed, drops its freeze and its aggression, and a stopper starts its cycle again, moving.
    // The enemy calls it at the end of every spawn's set-up; before the mover's first start it
    // only drops the freeze (the start applies the rest).
    virtual void Reinitialize() = 0;
};

} // namespace GamePlay::Entities
