#pragma once
#include "GamePlay/Entities/Enemies/Skill/Field/PercentFieldSpell.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

// An aura that enlarges the character while it is inside (see PercentFieldSpell).
class GrowUpFieldSpell : public PercentFieldSpell {
public:
    GrowUpFieldSpell() : PercentFieldSpell(Character::Modificator::ModificatorType::GrowUp, {0, 0}) {}
};

} // namespace GamePlay::Entities::Enemies::Skill::Field
