/*
 * Flips a spell between on and off and charges mana while it is on. ActivateSpell here takes no
 * mana: a derived spell calls PayCast before it and StartManaReduction after it.
 */
#include "GamePlay/Entities/Character/Spell/ToggleSpell.h"

#include "GamePlay/Entities/Character/CharacterModel.h"

namespace GamePlay::Entities::Character::Spell {

void ToggleSpell::SpellPointerUp() {
    if (_isActive) {
        InactivateSpell();
    } else {
        ActivateSpell();
    }
}

void ToggleSpell::ActivateSpell() {
    BaseSpell::ActivateSpell();
    OnToggle.Invoke(ID(), true);
    _isActive = true;
}

void ToggleSpell::InactivateSpell() {
    _isReady = false;
    StartReload();
    _isActive = false;
    OnToggle.Invoke(ID(), false);
}

bool ToggleSpell::PayCast() { return _characterModel && _characterModel->Mana().TryManaReduction(_manaCost); }

void ToggleSpell::StartManaReduction() {
    // Stopping first keeps a single routine charging the spell.
    StopManaReduction();
    _manaReductionRoutine = StartRoutine(ManaReductionRoutine());
}

void ToggleSpell::StopManaReduction() {
    StopRoutine(_manaReductionRoutine);
    _manaReductionRoutine = {};
}

Engine::Routine ToggleSpell::ManaReductionRoutine() {
    while (_isActive) {
        // The wait comes first because the cast has already paid: with an interval of 2, mana is
        // taken at 0, 2 and 4.
        co_await Engine::WaitForSeconds{_manaReductionTime};
        if (!_characterModel->Mana().TryManaReduction(_manaCost)) {
            // Switching off stops this very routine: nothing may run after it.
            InactivateSpell();
            co_return;
        }
    }
}

} // namespace GamePlay::Entities::Character::Spell
