#pragma once
#include "GamePlay/Entities/Enemies/Skill/Field/BaseFieldSpell.h"

namespace GamePlay::Entities::Enemies::Skill::Field {

// An aura that pulls the character toward the enemy with a force added once per frame: the
// direction between them x the character's mass x the aura body's mass x the strength.
class AttractionFieldSpell : public BaseFieldSpell {
public:
    static constexpr float DEFAULT_STRENGTH = 0.3f;

    // The values of the enemy's config at every spawn: the aura's size and strength.
    void Init(float fieldSize, float strengthValue);

    float StrengthValue() const { return _strengthValue; }
    // Whether it holds the character's body now.
    bool IsHaveTarget() const { return _isHaveTarget; }

protected:
    void ActivateAbility(Character::CharacterControl& characterControl) override;
    // Stops the character dead and lets it go.
    void DeactivateAbility(Character::CharacterControl& characterControl) override;
    void Update() override;

private:
    float _strengthValue = DEFAULT_STRENGTH;
    Engine::ObjectRef<Engine::Rigidbody> _componentRigidbody;
    Engine::ObjectRef<Engine::Rigidbody> _otherRigidbody;
    bool _isHaveTarget = false;
};

} // namespace GamePlay::Entities::Enemies::Skill::Field
