/*
 * Undoing needs the percentage again, so the value given on withdrawal has to equal the one that
 * was applied.
 */
#include "GamePlay/Entities/Character/Modificator/Successors/GrowUpModificator.h"

#include "GamePlay/Entities/Enemies/Skill/Size.h"

namespace GamePlay::Entities::Character::Modificator::Successors {

void GrowUpModificator::ChangeStat(bool isActivate, float value) {
    if (isActivate) {
        _size.IncreaseSize(value);
    } else {
        _size.DecreaseSize(value);
    }
}

} // namespace GamePlay::Entities::Character::Modificator::Successors
