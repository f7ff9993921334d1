#pragma once
#include "GamePlay/Entities/Character/Projectiles/EffectProjectile.h"

namespace GamePlay::Entities::Character::Projectiles {

// The shot that disables the obstacles it passes through, for a while.
class DeactivateProjectile : public EffectProjectile {
protected:
    Modificator::ModificatorType Effect() const override { return Modificator::ModificatorType::Inactive; }
    GamePlay::Modificator::ModificatorControl* TargetControl(Engine::GameObject& target) const override;
};

} // namespace GamePlay::Entities::Character::Projectiles
