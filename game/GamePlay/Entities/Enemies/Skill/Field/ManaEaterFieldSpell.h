#pragma once
#include "GamePlay/Entities/Enemies/Skill/Field/BaseFieldSpell.h"

#include <glm/glm.hpp>

namespace GamePlay::Entities::Enemies::Skill::Field {

// An aura that bites the character's mana while it is inside: an amount every so many seconds,
// both drawn at every spawn.
class ManaEaterFieldSpell : public BaseFieldSpell {
public:
    // The values of the enemy's config at every spawn: the aura's size, the range of the time
    // between bites and the range of the mana taken per bite (both ends can come out).
    void Init(float fieldSize, const glm::vec2& timeToManaEat, const glm::vec2& manaEatValue);

    glm::vec2 TimeToManaEat() const { return _timeToManaEat; }
    glm::vec2 ManaEatValue() const { return _manaEatValue; }
    float RandomTime() const { return _randomTime; }
    float RandomValue() const { return _randomValue; }

protected:
    void ActivateAbility(Character::CharacterControl& characterControl) override;
    void DeactivateAbility(Character::CharacterControl& characterControl) override;

private:
    glm::vec2 _timeToManaEat{0.3f, 0.6f};
    glm::vec2 _manaEatValue{1.0f, 3.0f};
    float _randomTime = 0.0f;
    float _randomValue = 0.0f;
};

} // namespace GamePlay::Entities::Enemies::Skill::Field
