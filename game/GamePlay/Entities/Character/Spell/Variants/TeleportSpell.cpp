/*
 * Moves the character forward up to a set length, stopping before obstacles. Pressing starts a
 * routine that keeps moving the spell object, and the marker under it, to the landing point;
 * releasing stops it, brings the spell back to the character and then casts. Preview and jump
 * share Land, which always measures from the character, the spell's parent.
 */
#include "GamePlay/Entities/Character/Spell/Variants/TeleportSpell.h"

#include "Audio/EffectSoundConstants.h"
#include "Audio/IAudioManager.h"

#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

namespace GamePlay::Entities::Character::Spell::Variants {

using Data::SpellDataType;

void TeleportSpell::Start() {
    _manaCost = Statistic(SpellDataType::ManaCost);
    _cooldown = Statistic(SpellDataType::Cooldown);
    _teleportationLength = Statistic(SpellDataType::TeleportationLength);
    OneClickSpell::Start();
    if (Engine::GameObject* indicator = _indicator.Get()) indicator->SetActive(false);
}

void TeleportSpell::OnDestroy() {
    StopAiming();
    OneClickSpell::OnDestroy();
}

void TeleportSpell::SpellPointerDown() {
    if (Engine::GameObject* indicator = _indicator.Get()) indicator->SetActive(true);
    // A second press without a release would otherwise overwrite the handle and leave the first
    // routine running.
    StopAiming();
    _aimingRoutine = StartRoutine(AimingRoutine());
}

void TeleportSpell::SpellPointerUp() {
    StopAiming();
    if (Engine::GameObject* indicator = _indicator.Get()) indicator->SetActive(false);
    Engine::Transform* character = GetTransform().Parent();
    // Undoes the offset that aiming gave the spell; without it the spell would keep that distance
    // from the character.
    if (character) GetTransform().SetPosition(character->Position());
    if (_audioManager) _audioManager->Play(Audio::AudioGroupType::EffectSounds, Audio::EffectSoundConstants::TELEPORT);
    ActivateSpell();
}

void TeleportSpell::ActivateSpell() {
    if (!TryCast()) return;
    if (Engine::Transform* character = GetTransform().Parent()) Land(*character);
}

Engine::Routine TeleportSpell::AimingRoutine() {
    while (true) {
        // The ray starts at the parent, so repeated landings do not add up.
        Land(GetTransform());
        co_await Engine::WaitForSeconds{AIM_PERIOD};
    }
}

void TeleportSpell::StopAiming() {
    StopRoutine(_aimingRoutine);
    _aimingRoutine = {};
}

void TeleportSpell::Land(Engine::Transform& target) const {
    Engine::Transform* character = GetTransform().Parent();
    if (!character) return;
    const glm::vec3 origin = character->Position();
    const glm::vec3 forward = target.Forward();
    const float length = glm::length(forward);
    // A zero forward vector has no direction and would divide by zero; the target stays put.
    if (length <= 0) return;
    const glm::vec3 direction = forward / length;
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(origin, direction, _teleportationLength, _blockLayerMask, hit)) {
        // With a unit forward, a wall 3 units away ends the jump at 2.9.
        target.SetPosition(hit.Point - forward * BLOCK_GAP);
    } else {
        target.SetPosition(origin + forward * _teleportationLength);
    }
}

} // namespace GamePlay::Entities::Character::Spell::Variants
