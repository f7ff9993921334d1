#pragma once
#include "GamePlay/Entities/Character/Modificator/ModificatorType.h"
#include "GamePlay/Entities/Enemies/Skill/Field/BaseFieldSpell.h"

#include <glm/glm.hpp>

namespace GamePlay::Entities::Enemies::Skill::Field {

// An aura that puts one kind of impact on the character while it is inside, by a per cent drawn
// at every spawn; the character's effect registry keeps the strongest of several such auras.
// The speeding, slowing and enlarging auras differ only in their kind.
class PercentFieldSpell : public BaseFieldSpell {
public:
    // The values of the enemy's config at every spawn: the aura's size and the range of the
    // per cent, whose upper end is never drawn (50 to 70 gives 50 to 69).
    void Init(float fieldSize, const glm::ivec2& percent);

    glm::ivec2 Percent() const { return _percent; }
    int RandomPercent() const { return _randomPercent; }

protected:
    PercentFieldSpell(Character::Modificator::ModificatorType impact, glm::ivec2 percent)
        : _impact(impact), _percent(percent) {}

    void ActivateAbility(Character::CharacterControl& characterControl) override;
    void DeactivateAbility(Character::CharacterControl& characterControl) override;

private:
    Character::Modificator::ModificatorType _impact;
    glm::ivec2 _percent;
    int _randomPercent = 0;
};

} // namespace GamePlay::Entities::Enemies::Skill::Field
