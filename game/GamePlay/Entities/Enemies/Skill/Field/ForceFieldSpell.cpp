/*
 * Pulls or pushes the character held between activation and deactivation, with one force for each
 * physics step. Init supplies the strength and the aura's own body, entry supplies the character's
 * body, and FixedUpdate combines them.
 */
#include "GamePlay/Entities/Enemies/Skill/Field/ForceFieldSpell.h"

#include "GamePlay/Entities/Character/CharacterControl.h"

#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

void ForceFieldSpell::Init(float fieldSize, float strengthValue) {
    _strengthValue = strengthValue;
    _componentRigidbody = FindOwnBody();
    SetFieldSize(fieldSize);
}

void ForceFieldSpell::ActivateAbility(Character::CharacterControl& characterControl) {
    _otherRigidbody = characterControl.Owner().GetComponent<Engine::Rigidbody>();
    _isHaveTarget = static_cast<bool>(_otherRigidbody);
}

void ForceFieldSpell::DeactivateAbility(Character::CharacterControl&) {
    // The stop comes before the reset, which drops the only reference to the body.
    if (auto* body = _otherRigidbody.Get(); body && _stopsOnLeave) body->SetVelocity(glm::vec3(0.0f));
    _otherRigidbody.Reset();
    _isHaveTarget = false;
}

void ForceFieldSpell::FixedUpdate() {
    if (!_isHaveTarget) return;
    auto* body = _otherRigidbody.Get();
    if (!body) {
        _isHaveTarget = false;
        return;
    }
    // With masses 2 and 3 and strength 2 the force is 12; the sign then picks the direction.
    const glm::vec3 pull = AttractionForce(*body, _componentRigidbody.Get(), _strengthValue);
    body->AddForce(_pulls ? pull : -pull, Engine::ForceMode::Force);
}

} // namespace GamePlay::Entities::Enemies::Skill::Field
