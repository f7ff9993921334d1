/*
 * Switches the character's immortality on and off at a running mana price. Switching on must first
 * be paid for, then starts the mana reduction, grants immortality and flips the movement switch;
 * switching off undoes these without a payment.
 */
#include "GamePlay/Entities/Character/Spell/Variants/InvulnerableSpell.h"

#include "Audio/EffectSoundConstants.h"
#include "Audio/IAudioManager.h"
#include "GamePlay/Entities/Character/CharacterModel.h"

namespace GamePlay::Entities::Character::Spell::Variants {

using Data::SpellDataType;

void InvulnerableSpell::Start() {
    _manaCost = Statistic(SpellDataType::ManaCost);
    _cooldown = Statistic(SpellDataType::Cooldown);
    _manaReductionTime = Statistic(SpellDataType::ManaReductionTime);
    ToggleSpell::Start();
}

void InvulnerableSpell::ActivateSpell() {
    // Leaves before any state changes, so an unpaid cast neither flips the movement switch nor
    // starts the drain.
    if (!PayCast()) return;
    ToggleSpell::ActivateSpell();
    StartManaReduction();
    _characterModel->Health().ChangeIsImmortality(true);
    // On and off always alternate, so the two switches of the movement cancel out.
    _characterModel->Move().ChangeMovementPossibility();
    _audioManager->Play(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::INVULNERABILITY_ON);
}

void InvulnerableSpell::InactivateSpell() {
    ToggleSpell::InactivateSpell();
    StopManaReduction();
    _characterModel->Health().ChangeIsImmortality(false);
    // Flips rather than sets, so this must run exactly once per activation.
    _characterModel->Move().ChangeMovementPossibility();
    _audioManager->Play(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::INVULNERABILITY_OFF);
}

} // namespace GamePlay::Entities::Character::Spell::Variants
