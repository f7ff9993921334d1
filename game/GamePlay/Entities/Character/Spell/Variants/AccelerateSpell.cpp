/*
 * Adds a speed-up and its sounds to the toggle. Switching on pays first and changes nothing if
 * that fails; switching off undoes the speed and wind changes, whether the player or an unpaid
 * tick caused it.
 */
#include "GamePlay/Entities/Character/Spell/Variants/AccelerateSpell.h"

#include "Audio/EffectSoundConstants.h"
#include "Audio/IAudioManager.h"
#include "GamePlay/Entities/Character/CharacterModel.h"

namespace GamePlay::Entities::Character::Spell::Variants {

using Data::SpellDataType;

void AccelerateSpell::Start() {
    _manaCost = Statistic(SpellDataType::ManaCost);
    _cooldown = Statistic(SpellDataType::Cooldown);
    _manaReductionTime = Statistic(SpellDataType::ManaReductionTime);
    _accelerationPercent = Statistic(SpellDataType::AccelerationPercent);
    ToggleSpell::Start();
}

void AccelerateSpell::ActivateSpell() {
    if (!PayCast()) return;
    ToggleSpell::ActivateSpell();
    // Has to follow the base activation, which marks the spell active: the charging loop ends as
    // soon as it finds the spell inactive.
    StartManaReduction();
    _characterModel->Move().AccelerateActivate(AccelerationType::Spell, _accelerationPercent);
    _audioManager->Play(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::ACCELERATION_ON);
    _audioManager->MuteSwitcher(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::WIND, false);
}

void AccelerateSpell::InactivateSpell() {
    ToggleSpell::InactivateSpell();
    StopManaReduction();
    // Removes the acceleration by the same Spell key that ActivateSpell used to add it.
    _characterModel->Move().AccelerateDeactivate(AccelerationType::Spell);
    _audioManager->Play(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::ACCELERATION_OFF);
    _audioManager->MuteSwitcher(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::WIND, true);
}

} // namespace GamePlay::Entities::Character::Spell::Variants
