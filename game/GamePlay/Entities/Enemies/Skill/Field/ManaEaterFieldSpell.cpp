/*
 * Registers a repeating ManaEat impact while the character is inside and withdraws it on leaving;
 * the registry is handed the interval and the amount, and no timer runs here. Init must come
 * first, as it draws both numbers.
 */
#include "GamePlay/Entities/Enemies/Skill/Field/ManaEaterFieldSpell.h"

#include "GamePlay/Modificator/ModificatorControl.h"

#include "engine/Platform/Random.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

using Character::Modificator::ModificatorType;

void ManaEaterFieldSpell::Init(float fieldSize, const glm::vec2& timeToManaEat, const glm::vec2& manaEatValue) {
    _timeToManaEat = timeToManaEat;
    _manaEatValue = manaEatValue;
    _randomValue = Engine::Random::Range(_manaEatValue.x, _manaEatValue.y);
    // Time and amount stay fixed until the next Init, because the removal has to pass the same
    // pair that was added.
    _randomTime = Engine::Random::Range(_timeToManaEat.x, _timeToManaEat.y);
    SetFieldSize(fieldSize);
}

void ManaEaterFieldSpell::ActivateAbility(Character::CharacterControl& characterControl) {
    if (auto* registry = Registry(characterControl))
        registry->AddCycleModificatorImpact(ModificatorType::ManaEat, _randomTime, _randomValue);
}

void ManaEaterFieldSpell::DeactivateAbility(Character::CharacterControl& characterControl) {
    if (auto* registry = Registry(characterControl))
        registry->RemoveCycleModificatorImpact(ModificatorType::ManaEat, _randomTime, _randomValue);
}

} // namespace GamePlay::Entities::Enemies::Skill::Field
