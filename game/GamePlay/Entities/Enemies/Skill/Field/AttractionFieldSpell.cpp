/*
 * Pulls the character's body toward the aura by adding a force on each Update while a target is
 * held. ActivateAbility takes the target and DeactivateAbility stops and releases it; Init
 * supplies the strength and the aura's own body, both of which go into the force.
 */
#include "GamePlay/Entities/Enemies/Skill/Field/AttractionFieldSpell.h"

#include "GamePlay/Entities/Character/CharacterControl.h"

#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

void AttractionFieldSpell::Init(float fieldSize, float strengthValue) {
    _strengthValue = strengthValue;
    _componentRigidbody = FindOwnBody();
    SetFieldSize(fieldSize);
}

void AttractionFieldSpell::ActivateAbility(Character::CharacterControl& characterControl) {
    _otherRigidbody = characterControl.Owner().GetComponent<Engine::Rigidbody>();
    // A character without a rigid body leaves the flag false, and Update then does nothing.
    _isHaveTarget = static_cast<bool>(_otherRigidbody);
}

void AttractionFieldSpell::DeactivateAbility(Character::CharacterControl&) {
    // Let go, the character stops dead rather than sliding on with the pull it gathered.
    if (auto* body = _otherRigidbody.Get()) body->SetVelocity(glm::vec3(0.0f));
    _otherRigidbody.Reset();
    _isHaveTarget = false;
}

void AttractionFieldSpell::Update() {
    if (!_isHaveTarget) return;
    auto* body = _otherRigidbody.Get();
    // The body can vanish while it is held; clearing the flag ends the pull without
    // DeactivateAbility.
    if (!body) {
        _isHaveTarget = false;
        return;
    }
    body->AddForce(AttractionForce(*body, _componentRigidbody.Get(), _strengthValue), Engine::ForceMode::Force);
}

} // namespace GamePlay::Entities::Enemies::Skill::Field
