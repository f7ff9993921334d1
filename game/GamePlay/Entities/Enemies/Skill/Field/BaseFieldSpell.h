#pragma once
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <glm/glm.hpp>

namespace Engine {
class Rigidbody;
}
namespace GamePlay::Entities::Character {
class CharacterControl;
}
namespace GamePlay::Modificator {
class ModificatorControl;
}

namespace GamePlay::Entities::Enemies::Skill::Field {

// An enemy's aura: a trigger volume on its own object that acts on the character while the
// character is inside it. A character that walks in from a safe zone is left alone until it
// steps out of the safe zone; stepping into one later does not stop the aura. Other bodies are
// ignored. A character with several colliders is inside from the first one's entry to the last
// one's exit.
//
// When its object is switched off (the enemy goes back to its pool) the aura runs its leave step
// for a character still inside, so a pooled aura holds no target. A character waiting in a safe
// zone is watched through the contact's stays, not a subscription made per entry, so that an
// entry touches no heap.
class BaseFieldSpell : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    // Acts on a waiting character once it is out of its safe zone.
    void OnTriggerStay(Engine::Collider& other) override;

    // Whether the aura acts on the character now.
    bool IsActivated() const { return _isActivated; }
    // The character inside the volume (acted on, or waiting for it to leave a safe zone), or null.
    Character::CharacterControl* Character() const { return _character.Get(); }

protected:
    virtual void ActivateAbility(Character::CharacterControl& characterControl) = 0;
    // Runs on leaving only when the aura was acting: what it never gave it does not take back,
    // so it cannot withdraw an equal impact that another aura gave.
    virtual void DeactivateAbility(Character::CharacterControl& characterControl) = 0;

    void OnDisable() override;

    // The aura's uniform local scale.
    void SetFieldSize(float fieldSize);
    // The character's effect registry; null, with an error logged, before the character started.
    GamePlay::Modificator::ModificatorControl* Registry(Character::CharacterControl& characterControl) const;
    // The body the aura pulls with: on its own object, else on the enemy it sits on.
    Engine::Rigidbody* FindOwnBody() const;
    // The force that pulls `target` toward this aura's object: the unit direction (none when they
    // coincide) x the target's mass x the aura body's mass (1 without one) x `strength`.
    glm::vec3 AttractionForce(const Engine::Rigidbody& target, const Engine::Rigidbody* auraBody, float strength) const;

private:
    void Activate(Character::CharacterControl& characterControl);
    void Leave(Character::CharacterControl& characterControl);

    bool _isActivated = false;
    Engine::ObjectRef<Character::CharacterControl> _character;
    // How many of the character's colliders are inside the volume.
    int _collidersInside = 0;
};

} // namespace GamePlay::Entities::Enemies::Skill::Field
