#pragma once
#include "GamePlay/Entities/Enemies/Skill/Field/BaseFieldSpell.h"

#include <glm/glm.hpp>

namespace GamePlay::Entities::Enemies::Skill::Field {

// An aura that enlarges the character while it is inside, by a per cent drawn at every spawn; the
// character's effect registry keeps the strongest of several such auras.
class GrowUpFieldSpell : public BaseFieldSpell {
public:
    // The values of the enemy's config at every spawn: the aura's size and the range of the
    // per cent, whose upper end is never drawn (50 to 70 gives 50 to 69).
    void Init(float fieldSize, const glm::ivec2& percent);

    glm::ivec2 Percent() const { return _percent; }
    int RandomPercent() const { return _randomPercent; }

protected:
    void ActivateAbility(Character::CharacterControl& characterControl) override;
    void DeactivateAbility(Character::CharacterControl& characterControl) override;

private:
    glm::ivec2 _percent{0, 0};
    int _randomPercent = 0;
};

} // namespace GamePlay::Entities::Enemies::Skill::Field
