#include "GamePlay/Entities/Character/Projectiles/DeactivateProjectile.h"

#include "GamePlay/Entities/BaseObstacle.h"

#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Character::Projectiles {

GamePlay::Modificator::ModificatorControl* DeactivateProjectile::TargetControl(Engine::GameObject& target) const {
    // The collider may sit on a child of the obstacle's root.
    auto* hit = target.GetComponentInParent<GamePlay::Entities::BaseObstacle>();
    return hit ? hit->ModificatorControl() : nullptr;
}

} // namespace GamePlay::Entities::Character::Projectiles
