#pragma once
#include "GamePlay/Entities/Character/Projectiles/EffectProjectile.h"

namespace GamePlay::Entities::Character::Projectiles {

// The shot that shrinks the enemies it passes through, for a while.
class ReductionProjectile : public EffectProjectile {
protected:
    Modificator::ModificatorType Effect() const override { return Modificator::ModificatorType::GrowDown; }
    GamePlay::Modificator::ModificatorControl* TargetControl(Engine::GameObject& target) const override;
};

} // namespace GamePlay::Entities::Character::Projectiles
