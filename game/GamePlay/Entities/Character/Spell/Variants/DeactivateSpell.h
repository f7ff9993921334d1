#pragma once
#include "GamePlay/Entities/Character/Spell/Variants/GunSpell.h"

namespace GamePlay::Entities::Character::Spell::Variants {

// The gun that switches the obstacles its projectiles hit off for a while.
class DeactivateSpell : public GunSpell {
protected:
    Projectiles::ProjectileType Projectile() const override { return Projectiles::ProjectileType::Deactivate; }
};

} // namespace GamePlay::Entities::Character::Spell::Variants
