#pragma once
#include "GamePlay/Entities/Enemies/Skill/Field/BaseFieldSpell.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

// An aura that moves the character with a force along the direction between them, x the
// character's mass x the aura body's mass x the strength: toward the enemy (pull) or away from
// it (push). The force is added in every physics step, which clears it after acting, so a second
// inside pulls as far at any frame rate. The attracting and repelling auras differ in that sign
// and in how they let go.
class ForceFieldSpell : public BaseFieldSpell {
public:
    // The values of the enemy's config at every spawn: the aura's size and strength.
    void Init(float fieldSize, float strengthValue);

    float StrengthValue() const { return _strengthValue; }
    // Whether it holds the character's body now.
    bool IsHaveTarget() const { return _isHaveTarget; }

protected:
    // `pulls`: toward the enemy; `stopsOnLeave`: the character stops dead when it leaves, rather
    // than sliding on with the speed the force gave it.
    ForceFieldSpell(float strength, bool pulls, bool stopsOnLeave)
        : _strengthValue(strength), _pulls(pulls), _stopsOnLeave(stopsOnLeave) {}

    void ActivateAbility(Character::CharacterControl& characterControl) override;
    void DeactivateAbility(Character::CharacterControl& characterControl) override;
    void FixedUpdate() override;

private:
    float _strengthValue;
    bool _pulls;
    bool _stopsOnLeave;
    Engine::ObjectRef<Engine::Rigidbody> _componentRigidbody;
    Engine::ObjectRef<Engine::Rigidbody> _otherRigidbody;
    bool _isHaveTarget = false;
};

} // namespace GamePlay::Entities::Enemies::Skill::Field
