/*
 * Passes the effect to the walker's acceleration slot for effects; switching off needs no value,
 * because the slot remembers the amount it added.
 */
#include "GamePlay/Entities/Character/Modificator/Successors/FasterModificator.h"

#include "GamePlay/Entities/Character/Move.h"

namespace GamePlay::Entities::Character::Modificator::Successors {

void FasterModificator::ChangeStat(bool isActivate, float value) {
    if (isActivate) {
        _move.AccelerateActivate(AccelerationType::Modificator, value);
    } else {
        _move.AccelerateDeactivate(AccelerationType::Modificator);
    }
}

} // namespace GamePlay::Entities::Character::Modificator::Successors
