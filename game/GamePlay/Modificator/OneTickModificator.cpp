/*
 * Keeps the recorded impacts and the single applied value in step, leaving the actual effect to
 * ChangeStat.
 */
#include "GamePlay/Modificator/OneTickModificator.h"

#include "Services/ValueConstants.h"

#include <algorithm>
#include <cmath>

namespace GamePlay::Modificator {

void OneTickModificator::AddImpact(float value) {
    _allPercent.push_back(value);
    // An equal impact is recorded but not applied again.
    if (value > _modificationValue) {
        _modificationValue = value;
        ChangeStat(true, value);
    }
}

void OneTickModificator::RemoveImpact(float value) {
    auto found = std::find(_allPercent.begin(), _allPercent.end(), value);
    if (found == _allPercent.end()) return;
    _allPercent.erase(found);
    if (std::abs(_modificationValue - value) >= Services::ValueConstants::EPSILON) return;

    // With 30 and 60 recorded, withdrawing 60 undoes 60 and applies 30; withdrawing 30 first only
    // shortens the list.
    ChangeStat(false, value);
    _modificationValue = 0;
    // Impacts of 0 or less never take over.
    float strongest = 0;
    for (float left : _allPercent) strongest = std::max(strongest, left);
    if (strongest > 0) {
        _modificationValue = strongest;
        ChangeStat(true, strongest);
    }
}

} // namespace GamePlay::Modificator
