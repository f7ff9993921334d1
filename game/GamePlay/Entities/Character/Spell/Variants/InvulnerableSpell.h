#pragma once
#include "GamePlay/Entities/Character/Spell/ToggleSpell.h"

namespace GamePlay::Entities::Character::Spell::Variants {

// Makes the character immortal while on; it stands still meanwhile.
class InvulnerableSpell : public ToggleSpell {
public:
    void ActivateSpell() override;
    void InactivateSpell() override;

protected:
    void Start() override;
};

} // namespace GamePlay::Entities::Character::Spell::Variants
