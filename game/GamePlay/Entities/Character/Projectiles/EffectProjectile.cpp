/*
 * Extends the stop-at-walls trigger with an effect on targets, leaving the effect's kind and the
 * target lookup to subclasses.
 */
#include "GamePlay/Entities/Character/Projectiles/EffectProjectile.h"

#include "GamePlay/Modificator/ModificatorControl.h"

#include "engine/Physics/Collider.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Character::Projectiles {

void EffectProjectile::OnTriggerEnter(Engine::Collider& other) {
    // May already return the shot to its pool; the fan number read below survives until the next
    // enabling.
    BaseProjectile::OnTriggerEnter(other);
    Engine::GameObject& target = other.Owner();
    if (!InMask(_targetLayerMask, target.Layer())) return;
    if (GamePlay::Modificator::ModificatorControl* control = TargetControl(target)) {
        control->AddCycleModificatorImpact(Effect(), _modificatorTime, _modificatorPercent, Volley());
    }
}

} // namespace GamePlay::Entities::Character::Projectiles
