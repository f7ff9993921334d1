/*
 * Checks readiness before taking mana, so a refused cast costs nothing, and runs the base
 * activation only after payment.
 */
#include "GamePlay/Entities/Character/Spell/OneClickSpell.h"

#include "GamePlay/Entities/Character/CharacterModel.h"

namespace GamePlay::Entities::Character::Spell {

bool OneClickSpell::TryCast() {
    if (!_isReady || !_characterModel) return false;
    if (!_characterModel->Mana().TryManaReduction(_manaCost)) return false;
    BaseSpell::ActivateSpell();
    return true;
}

} // namespace GamePlay::Entities::Character::Spell
