#pragma once
#include "GamePlay/Entities/Enemies/Skill/Field/PercentFieldSpell.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

// An aura that speeds the character up while it is inside (see PercentFieldSpell).
class FasterFieldSpell : public PercentFieldSpell {
public:
    FasterFieldSpell() : PercentFieldSpell(Character::Modificator::ModificatorType::Fast, {50, 70}) {}
};

} // namespace GamePlay::Entities::Enemies::Skill::Field
