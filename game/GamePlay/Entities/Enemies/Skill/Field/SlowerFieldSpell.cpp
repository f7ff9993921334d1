/*
 * Adds a Slow impact to the character's effect registry on entry and takes it back on leaving. The
 * per cent comes from Init, which therefore has to run before a character enters.
 */
#include "GamePlay/Entities/Enemies/Skill/Field/SlowerFieldSpell.h"

#include "GamePlay/Modificator/ModificatorControl.h"

#include "engine/Platform/Random.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

using Character::Modificator::ModificatorType;

void SlowerFieldSpell::Init(float fieldSize, const glm::ivec2& percent) {
    _percent = percent;
    // Drawn once for both calls, since the removal must name the per cent that was added; a range
    // of 50 to 70 gives 50 to 69.
    _randomPercent = Engine::Random::Range(_percent.x, _percent.y);
    SetFieldSize(fieldSize);
}

void SlowerFieldSpell::ActivateAbility(Character::CharacterControl& characterControl) {
    if (auto* registry = Registry(characterControl))
        registry->AddModificatorImpact(ModificatorType::Slow, static_cast<float>(_randomPercent));
}

void SlowerFieldSpell::DeactivateAbility(Character::CharacterControl& characterControl) {
    if (auto* registry = Registry(characterControl))
        registry->RemoveModificatorImpact(ModificatorType::Slow, static_cast<float>(_randomPercent));
}

} // namespace GamePlay::Entities::Enemies::Skill::Field
