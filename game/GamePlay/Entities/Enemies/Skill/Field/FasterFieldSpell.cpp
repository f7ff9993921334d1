/*
 * Adds a Fast impact to the character's effect registry on entry and takes it back on leaving.
 * Both steps read the number that Init drew, so Init has to run before a character enters.
 */
#include "GamePlay/Entities/Enemies/Skill/Field/FasterFieldSpell.h"

#include "GamePlay/Modificator/ModificatorControl.h"

#include "engine/Platform/Random.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

using Character::Modificator::ModificatorType;

void FasterFieldSpell::Init(float fieldSize, const glm::ivec2& percent) {
    _percent = percent;
    // A new draw while the aura acts would make the removal name a different per cent from the one
    // added.
    _randomPercent = Engine::Random::Range(_percent.x, _percent.y);
    SetFieldSize(fieldSize);
}

void FasterFieldSpell::ActivateAbility(Character::CharacterControl& characterControl) {
    if (auto* registry = Registry(characterControl))
        registry->AddModificatorImpact(ModificatorType::Fast, static_cast<float>(_randomPercent));
}

void FasterFieldSpell::DeactivateAbility(Character::CharacterControl& characterControl) {
    if (auto* registry = Registry(characterControl))
        registry->RemoveModificatorImpact(ModificatorType::Fast, static_cast<float>(_randomPercent));
}

} // namespace GamePlay::Entities::Enemies::Skill::Field
