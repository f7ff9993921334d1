#pragma once
#include "GamePlay/Entities/Character/Spell/Variants/GunSpell.h"

namespace GamePlay::Entities::Character::Spell::Variants {

// The gun that shrinks the enemies its projectiles hit for a while.
class ReductionSpell : public GunSpell {
protected:
    Projectiles::ProjectileType Projectile() const override { return Projectiles::ProjectileType::Reduction; }
};

} // namespace GamePlay::Entities::Character::Spell::Variants
