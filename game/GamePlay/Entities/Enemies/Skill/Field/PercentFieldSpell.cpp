/*
 * Passes one impact, of the kind set at construction, to the character's effect registry on entry
 * and removes it on leaving. Init draws the per cent that both calls share.
 */
#include "GamePlay/Entities/Enemies/Skill/Field/PercentFieldSpell.h"

#include "GamePlay/Modificator/ModificatorControl.h"

#include "engine/Platform/Random.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

void PercentFieldSpell::Init(float fieldSize, const glm::ivec2& percent) {
    _percent = percent;
    _randomPercent = Engine::Random::Range(_percent.x, _percent.y);
    SetFieldSize(fieldSize);
}

void PercentFieldSpell::ActivateAbility(Character::CharacterControl& characterControl) {
    // Without a registry nothing is added, and the removal makes the same check before it acts.
    if (auto* registry = Registry(characterControl))
        registry->AddModificatorImpact(_impact, static_cast<float>(_randomPercent));
}

void PercentFieldSpell::DeactivateAbility(Character::CharacterControl& characterControl) {
    if (auto* registry = Registry(characterControl))
        registry->RemoveModificatorImpact(_impact, static_cast<float>(_randomPercent));
}

} // namespace GamePlay::Entities::Enemies::Skill::Field
