#pragma once
#include "GamePlay/Entities/Character/Modificator/ModificatorType.h"
#include "GamePlay/Entities/Character/Projectiles/BaseProjectile.h"

namespace Engine {
class GameObject;
}
namespace GamePlay::Modificator {
class ModificatorControl;
}

namespace GamePlay::Entities::Character::Projectiles {

// A projectile that puts a timed effect on every target it passes through and flies on. A target
// that another projectile of the same fan reached first is not hit again: a fan is one hit.
class EffectProjectile : public BaseProjectile {
public:
    static constexpr float DEFAULT_MODIFICATOR_PERCENT = 50.0f;
    static constexpr float DEFAULT_MODIFICATOR_TIME = 5.0f;

    /// Template data: the layers it acts on, the effect's strength (per cent) and its seconds.
    void SetEffect(std::uint32_t targetLayerMask, float modificatorPercent = DEFAULT_MODIFICATOR_PERCENT,
                   float modificatorTime = DEFAULT_MODIFICATOR_TIME) {
        _targetLayerMask = targetLayerMask;
        _modificatorPercent = modificatorPercent;
        _modificatorTime = modificatorTime;
    }
    std::uint32_t TargetLayerMask() const { return _targetLayerMask; }
    float ModificatorPercent() const { return _modificatorPercent; }
    float ModificatorTime() const { return _modificatorTime; }

    /// Stops at walls and blockers; a target on its layers takes the effect, whatever stops it.
    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    virtual Modificator::ModificatorType Effect() const = 0;
    /// The effect registry of the target hit, or null when it is not this projectile's kind.
    virtual GamePlay::Modificator::ModificatorControl* TargetControl(Engine::GameObject& target) const = 0;

private:
    std::uint32_t _targetLayerMask = 0;
    float _modificatorPercent = DEFAULT_MODIFICATOR_PERCENT;
    float _modificatorTime = DEFAULT_MODIFICATOR_TIME;
};

} // namespace GamePlay::Entities::Character::Projectiles
