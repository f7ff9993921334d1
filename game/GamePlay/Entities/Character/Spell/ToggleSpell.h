#pragma once
#include "GamePlay/Entities/Character/Spell/BaseSpell.h"

namespace GamePlay::Entities::Character::Spell {

// A spell that stays on, paying its mana cost every `ManaReductionTime` seconds, until it is
// switched off: by the player, by a tick the mana cannot pay, or by a hit. Its reload runs on
// every switch but nothing waits for it: it can be switched on again at once.
class ToggleSpell : public BaseSpell {
public:
    /// Raised when the spell is switched on (true) or off.
    Engine::Event<int, bool> OnToggle;

    bool IsActive() const { return _isActive; }
    float ManaReductionTime() const { return _manaReductionTime; }

    void Upgrade() override {}
    void SpellPointerDown() override {}
    /// Switches the spell: off when on, else on.
    void SpellPointerUp() override;
    void SpellPointerClick() override {}
    void ActivateSpell() override;
    virtual void InactivateSpell();

protected:
    /// Pays the cast; false (the HUD shows what is missing) leaves the spell off.
    bool PayCast();
    void StartManaReduction();
    void StopManaReduction();

    float _manaReductionTime = 0;
    Engine::RoutineHandle _manaReductionRoutine;

private:
    Engine::Routine ManaReductionRoutine();

    bool _isActive = false;
};

} // namespace GamePlay::Entities::Character::Spell
