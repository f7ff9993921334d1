#pragma once
#include "GamePlay/Entities/Enemies/Skill/Field/PercentFieldSpell.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

// An aura that slows the character down while it is inside (see PercentFieldSpell).
class SlowerFieldSpell : public PercentFieldSpell {
public:
    SlowerFieldSpell() : PercentFieldSpell(Character::Modificator::ModificatorType::Slow, {50, 70}) {}
};

} // namespace GamePlay::Entities::Enemies::Skill::Field
