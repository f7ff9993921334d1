#include "GamePlay/Entities/Character/Projectiles/ReductionProjectile.h"

#include "GamePlay/Entities/Enemies/Enemy.h"

#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Character::Projectiles {

GamePlay::Modificator::ModificatorControl* ReductionProjectile::TargetControl(Engine::GameObject& target) const {
    // The collider may sit on a child of the enemy's root.
    auto* hit = target.GetComponentInParent<GamePlay::Entities::Enemies::Enemy>();
    return hit ? hit->ModificatorControl() : nullptr;
}

} // namespace GamePlay::Entities::Character::Projectiles
