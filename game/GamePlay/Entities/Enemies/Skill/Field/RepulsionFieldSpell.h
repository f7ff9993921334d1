#pragma once
#include "GamePlay/Entities/Enemies/Skill/Field/ForceFieldSpell.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

// An aura that pushes the character away from the enemy (see ForceFieldSpell); let go, it keeps
// the speed the push gave it.
class RepulsionFieldSpell : public ForceFieldSpell {
public:
    static constexpr float DEFAULT_STRENGTH = 2.0f;

    RepulsionFieldSpell() : ForceFieldSpell(DEFAULT_STRENGTH, false, false) {}
};

} // namespace GamePlay::Entities::Enemies::Skill::Field
