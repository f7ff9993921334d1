/*
 * Holds the character's body from activation to deactivation and adds a force away from the aura
 * in every Update between them. Init has to run first to set the strength and find the aura's own
 * body.
 */
#include "GamePlay/Entities/Enemies/Skill/Field/RepulsionFieldSpell.h"

#include "GamePlay/Entities/Character/CharacterControl.h"

#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

void RepulsionFieldSpell::Init(float fieldSize, float strengthValue) {
    _strengthValue = strengthValue;
    _componentRigidbody = FindOwnBody();
    SetFieldSize(fieldSize);
}

void RepulsionFieldSpell::ActivateAbility(Character::CharacterControl& characterControl) {
    _otherRigidbody = characterControl.Owner().GetComponent<Engine::Rigidbody>();
    _isHaveTarget = static_cast<bool>(_otherRigidbody);
}

void RepulsionFieldSpell::DeactivateAbility(Character::CharacterControl&) {
    _otherRigidbody.Reset();
    _isHaveTarget = false;
}

void RepulsionFieldSpell::Update() {
    if (!_isHaveTarget) return;
    auto* body = _otherRigidbody.Get();
    // A body that is gone clears the flag, so later updates return at once.
    if (!body) {
        _isHaveTarget = false;
        return;
    }
    // The minus turns the pull into a push: masses 2 and 3 with strength 2 give 12 away from the
    // aura.
    body->AddForce(-AttractionForce(*body, _componentRigidbody.Get(), _strengthValue), Engine::ForceMode::Force);
}

} // namespace GamePlay::Entities::Enemies::Skill::Field
