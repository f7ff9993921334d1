/*
 * Passes the slowdown to the walker, which keeps one deceleration amount and replaces it on a
 * repeat, so switching off needs no value.
 */
#include "GamePlay/Entities/Character/Modificator/Successors/SlowerModificator.h"

#include "GamePlay/Entities/Character/Move.h"

namespace GamePlay::Entities::Character::Modificator::Successors {

void SlowerModificator::ChangeStat(bool isActivate, float value) {
    if (isActivate) {
        _move.DecelerateActivate(value);
    } else {
        _move.DecelerateDeactivate();
    }
}

} // namespace GamePlay::Entities::Character::Modificator::Successors
