#pragma once
#include "GamePlay/Entities/Character/Spell/BaseSpell.h"

namespace GamePlay::Entities::Character::Spell {

// A spell that acts once per use and then reloads; its button is grey until it is ready and
// the mana pays for it.
class OneClickSpell : public BaseSpell {
public:
    void Upgrade() override {}
    void SpellPointerDown() override {}
    void SpellPointerUp() override {}
    void SpellPointerClick() override {}

protected:
    /// A cast that may go ahead: the spell is ready and the mana paid. A spell still reloading
    /// casts nothing and takes no mana; one the mana cannot pay shows what is missing.
    bool TryCast();
};

} // namespace GamePlay::Entities::Character::Spell
