/*
 * Tracks the one character inside an aura's trigger and tells the derived spell when to start and
 * stop its effect. Entering remembers the character, and the effect starts then or, after a safe
 * zone, on a later stay; leaving with the last collider or disabling the aura ends it. Helpers for
 * size, effects and pulling force serve the derived spells.
 */
#include "GamePlay/Entities/Enemies/Skill/Field/BaseFieldSpell.h"

#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Modificator/ModificatorControl.h"

#include "engine/Core/Log.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

namespace {
constexpr float MIN_DISTANCE = 0.00001f;
}

void BaseFieldSpell::OnTriggerEnter(Engine::Collider& other) {
    auto* character = other.Owner().GetComponent<Character::CharacterControl>();
    if (!character) return;
    // One character at a time: a second collider of the same body is not a second entry.
    if (_character) {
        if (character == _character.Get()) ++_collidersInside;
        return;
    }
    _character = character;
    _collidersInside = 1;
    // The character stays remembered without the effect, so OnTriggerStay can start it once the
    // safe zone is left.
    if (character->InSafeZone()) return;
    Activate(*character);
}

void BaseFieldSpell::OnTriggerStay(Engine::Collider& other) {
    if (_isActivated) return;
    Character::CharacterControl* character = _character.Get();
    if (!character || character->InSafeZone()) return;
    if (other.Owner().GetComponent<Character::CharacterControl>() == character) Activate(*character);
}

void BaseFieldSpell::OnTriggerExit(Engine::Collider& other) {
    auto* character = other.Owner().GetComponent<Character::CharacterControl>();
    if (!character || character != _character.Get()) return;
    // It leaves with its last collider.
    if (--_collidersInside <= 0) Leave(*character);
}

void BaseFieldSpell::OnDisable() {
    if (auto* character = _character.Get()) Leave(*character);
    // Repeats what Leave does, for the case that the character no longer exists and Leave was not
    // called.
    _character.Reset();
    _collidersInside = 0;
    _isActivated = false;
}

void BaseFieldSpell::Activate(Character::CharacterControl& characterControl) {
    _isActivated = true;
    ActivateAbility(characterControl);
}

void BaseFieldSpell::Leave(Character::CharacterControl& characterControl) {
    bool wasActivated = _isActivated;
    _isActivated = false;
    // A character that spent its whole visit in a safe zone never got the effect, so there is
    // nothing to take back.
    if (wasActivated) DeactivateAbility(characterControl);
    _character.Reset();
    _collidersInside = 0;
}

void BaseFieldSpell::SetFieldSize(float fieldSize) { GetTransform().SetLocalScale(glm::vec3(fieldSize)); }

// Returns null after logging when the character has no registry, so callers have to check the
// result.
Modificator::ModificatorControl* BaseFieldSpell::Registry(Character::CharacterControl& characterControl) const {
    auto* registry = characterControl.ModificatorControl();
    if (!registry) Engine::Log::Error("Aura '" + Owner().Name + "' met a character without its effects: nothing applied");
    return registry;
}

Engine::Rigidbody* BaseFieldSpell::FindOwnBody() const {
    auto* body = Owner().GetComponentInParent<Engine::Rigidbody>();
    if (!body) Engine::Log::Error("Aura '" + Owner().Name + "' has no rigid body: it pulls with a mass of 1");
    return body;
}

glm::vec3 BaseFieldSpell::AttractionForce(const Engine::Rigidbody& target, const Engine::Rigidbody* auraBody,
                                          float strength) const {
    glm::vec3 offset = GetTransform().Position() - target.GetTransform().Position();
    float distance = glm::length(offset);
    // At almost no distance the division would blow up or give NaN, so the force is zero there.
    glm::vec3 direction = distance < MIN_DISTANCE ? glm::vec3(0.0f) : offset / distance;
    float auraMass = auraBody ? auraBody->Mass : 1.0f;
    // The distance sets only the direction, not the size. Masses of 2 for the target and 3 for the
    // aura with a strength of 0.3 give 1.8; divided by the target's mass that is an acceleration
    // of 0.9, the same for a target of any mass.
    return direction * (target.Mass * auraMass * strength);
}

} // namespace GamePlay::Entities::Enemies::Skill::Field
