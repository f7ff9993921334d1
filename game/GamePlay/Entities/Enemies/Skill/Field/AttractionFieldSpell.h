#pragma once
#include "GamePlay/Entities/Enemies/Skill/Field/ForceFieldSpell.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

// An aura that pulls the character toward the enemy (see ForceFieldSpell); let go, the character
// stops dead rather than sliding on with the pull it gathered.
class AttractionFieldSpell : public ForceFieldSpell {
public:
    static constexpr float DEFAULT_STRENGTH = 0.3f;

    AttractionFieldSpell() : ForceFieldSpell(DEFAULT_STRENGTH, true, true) {}
};

} // namespace GamePlay::Entities::Enemies::Skill::Field
